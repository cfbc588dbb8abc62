#include "TComponentIndex.h"

TComponentIndex::TComponentIndex(const QObject* owner) {
    if (owner)
        Add(owner);
}

// findChild() looks at all of a parent's children before it goes down into the first of them:
// the lists take that order, so that the first of a type is the one it would return.
void TComponentIndex::Add(const QObject* parent) {
    const QObjectList& children = parent->children();
    for (QObject* child : children) {
        const QString name = child->objectName();
        if (!name.isEmpty())
            FByName[name].append(child);
    }
    for (QObject* child : children)
        Add(child);
}
