#include "TComponentState.h"

TComponentState::~TComponentState() = default;

void TComponentState::SetDesigning(bool value) {
    if (FDesigning == value)
        return;
    FDesigning = value;
    DesigningChanged();
}

void TComponentState::SetLoading(bool value) {
    FLoading = value;
}

QWidget* TComponentState::OwnerOf(const QWidget* control) {
    if (!control)
        return nullptr;
    // A designer's form window holds exactly one form; above it lie the designer's own windows,
    // whose widgets are no components of the form.
    for (QWidget* ancestor = control->parentWidget(); ancestor;
         ancestor = ancestor->parentWidget()) {
        if (ancestor->inherits("QDesignerFormWindowInterface"))
            return ancestor;
    }
    return control->window();
}
