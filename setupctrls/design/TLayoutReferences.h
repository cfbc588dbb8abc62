#pragma once

#include "setupctrls_export.h"

#include <QString>

class QWidget;

/// \file
/// Resolving the references between a layout's components.

/// Resolves the references a layout makes between its components.
///
/// A layout stores the references between its components (a TBoardImage's First and Menu, a
/// TBoardHighlight's RadioPanel) by name, because the named component may come later in the
/// layout. Once every component is built and its properties assigned, a template resolves them
/// in layout order by calling Resolve() right after `setupUi()`, before anything is shown.
class SETUPCTRLS_EXPORT TLayoutReferences {
public:
    /// Resolves the references of every board picture and then every spot under `owner`, in the
    /// order the layout created them. A name that names no component of the form, or a
    /// component of another class than the reference needs, is reported with qWarning, naming
    /// the component, the property and the name, and the reference stays unresolved.
    static void Resolve(QWidget* owner);

    /// Reports that `control`'s `property` names `name`, which is no component of class
    /// `className` on the control's form.
    static void ReportUnresolved(const QWidget* control, const char* property, const QString& name,
                                 const char* className);
};
