#pragma once

#include "setupctrls_export.h"

#include <QString>
#include <QWidget>

/// \file
/// The design-mode state that the setup controls share.

/// Whether a control is being edited in a form designer, and whether its properties are being
/// read from a stored form. Only the designer plugin puts a control into design mode; the program
/// never does.
///
/// The setup controls inherit it beside their widget class. A template reads nothing of it: in
/// the program every control is out of design mode and not loading.
class SETUPCTRLS_EXPORT TComponentState {
public:
    virtual ~TComponentState();

    /// Whether the control is being edited in a form designer; false in the program.
    bool Designing() const { return FDesigning; }
    /// Puts the control into design mode or out of it; DesigningChanged() runs when that changes.
    void SetDesigning(bool value);
    /// Whether the control's properties are being read from a stored form. A control being
    /// loaded takes what it is given and asks nothing: a reference may name a component that
    /// does not exist yet.
    bool Loading() const { return FLoading; }
    /// Marks the control as being loaded from a stored form, or done with that.
    void SetLoading(bool value);

    /// The form a control belongs to, whose components its references name: its window, or in a
    /// form designer the form being edited, which there is no window of its own.
    ///
    /// Null for a null \a control.
    static QWidget* OwnerOf(const QWidget* control);
    /// The component of type \a T named \a name anywhere in the form that \a control belongs to
    /// (OwnerOf()); null for an empty name, or when the form has no such component.
    template <class T> static T* FindComponent(const QWidget* control, const QString& name) {
        QWidget* owner = OwnerOf(control);
        return owner && !name.isEmpty() ? owner->findChild<T*>(name) : nullptr;
    }

protected:
    /// Runs after the design mode changed, for controls that look different in a designer.
    virtual void DesigningChanged() {}

private:
    bool FDesigning = false;
    bool FLoading = false;
};
