#pragma once

#include "setupctrls_export.h"

#include <QString>
#include <QWidget>

// Whether a control is being edited in a form designer, and whether its properties are being
// read from a stored form. Only the designer plugin puts a control into design mode; the program
// never does.
class SETUPCTRLS_EXPORT TComponentState {
public:
    virtual ~TComponentState();

    bool Designing() const { return FDesigning; }
    void SetDesigning(bool value);
    bool Loading() const { return FLoading; }
    void SetLoading(bool value);

    // The form a control belongs to, whose components its references name: its window, or in a
    // form designer the form being edited, which there is no window of its own.
    static QWidget* OwnerOf(const QWidget* control);
    template <class T> static T* FindComponent(const QWidget* control, const QString& name) {
        QWidget* owner = OwnerOf(control);
        return owner && !name.isEmpty() ? owner->findChild<T*>(name) : nullptr;
    }

protected:
    // Runs after the design mode changed, for controls that look different in a designer.
    virtual void DesigningChanged() {}

private:
    bool FDesigning = false;
    bool FLoading = false;
};
