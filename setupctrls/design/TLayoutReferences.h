#pragma once

#include "setupctrls_export.h"

class QWidget;

// A layout stores the references between its components (a board's First and Menu, a spot's
// RadioPanel) by name, because the named component may come later in the layout. Once every
// component is built and its properties assigned, they are resolved in layout order.
class SETUPCTRLS_EXPORT TLayoutReferences {
public:
    static void Resolve(QWidget* owner);
};
