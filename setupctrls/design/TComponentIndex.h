#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

// The components under a form by name, made with one walk of the form: resolving a layout's
// references asks it once a reference instead of walking the whole form each time. A name
// finds what QObject::findChild() finds, the first component of the type in the same order.
class TComponentIndex {
public:
    // Empty for a null `owner`.
    explicit TComponentIndex(const QObject* owner);

    template <class T> T* Find(const QString& name) const {
        for (QObject* component : FByName.value(name)) {
            if (auto* found = qobject_cast<T*>(component))
                return found;
        }
        return nullptr;
    }

private:
    void Add(const QObject* parent);

    QHash<QString, QList<QObject*>> FByName;
};
