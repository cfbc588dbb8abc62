#pragma once

#include <QPointer>
#include <QString>

/// \file
/// A reference between the components of a form that a layout stores by name.

/// A reference to another component of a form, which a layout stores by that component's name.
/// The name is kept as written until a component of that name is found, so that a layout read
/// before all its components exist keeps its references; until then it is what the reference
/// reports as its name. Like a plain reference it owns nothing, and it lets go of a component
/// that is destroyed.
///
/// \tparam T the component's class, a QObject.
template <class T> class TNamedReference {
public:
    /// The component referred to; null while only a name is waiting, or once it is destroyed.
    operator T*() const { return FTarget; }
    /// The component referred to, for calling its members; check for null first.
    T* operator->() const { return FTarget; }

    /// Refers to the component itself; a name still waiting is dropped.
    void Set(T* value) {
        FPendingName.clear();
        FTarget = value;
    }
    /// The name waiting to be resolved, or else the name of the component referred to.
    QString Name() const {
        if (!FPendingName.isEmpty())
            return FPendingName;
        return FTarget ? FTarget->objectName() : QString();
    }
    /// The name waiting to be resolved; empty when none is.
    const QString& PendingName() const { return FPendingName; }
    /// Keeps \a value as the name to resolve later, leaving the component referred to as it is.
    void SetPendingName(const QString& value) { FPendingName = value; }

private:
    QPointer<T> FTarget;
    QString FPendingName;
};
