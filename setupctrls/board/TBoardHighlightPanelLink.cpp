// A spot's title and the option panel it links to.
#include "TBoardHighlight.h"
#include "TBoardHighlight_p.h"

#include "TComponentIndex.h"
#include "TLayoutReferences.h"
#include "TSpotGroups.h"

#include "TApplication.h"

QString TBoardHighlight::StripAmpersands(QString text) {
    text.remove(QLatin1Char('&'));
    return text;
}

namespace {
bool IsAsciiLetter(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}
bool IsIdentStart(QChar c) {
    return IsAsciiLetter(c) || c == QLatin1Char('_');
}
bool IsIdentChar(QChar c) {
    return IsIdentStart(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}
} // namespace

QString TBoardHighlight::TitleToIdent(QString text) {
    qsizetype start = 0;
    while (start < text.size() && !IsIdentStart(text.at(start)))
        ++start;
    text.remove(0, start);
    QString ident;
    ident.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i == 0 || IsIdentChar(text.at(i)))
            ident.append(text.at(i));
    }
    return ident;
}

void TBoardHighlight::setTitle(const QString& value) {
    if (d->FTitle == value)
        return;
    d->FTitle = value;
    d->FPopupCaption = StripAmpersands(value);
    d->FMenuItemName = TitleToIdent(value);
    if (TSpotGroups* groups = BoardSpotGroups())
        groups->Forget();
    emit TitleChanged(value);
}

TBoardHighlight* TBoardHighlight::FindConflict(const TRadioPanel* value) const {
    // A layout's links are checked one spot after another: asking the board's index of links
    // keeps that from walking every spot for each of them.
    if (TSpotGroups* groups = BoardSpotGroups())
        return groups->OtherHolder(this, value);
    for (QWidget* control : SiblingControls()) {
        auto* spot = qobject_cast<TBoardHighlight*>(control);
        if (spot && spot != this && spot->d->FRadioPanel == value && !IsSiblingOf(spot))
            return spot;
    }
    return nullptr;
}

void TBoardHighlight::setRadioPanel(TRadioPanel* value) {
    d->FRadioPanel.SetPendingName(QString());
    if (d->FRadioPanel == value)
        return;
    if (!value) {
        d->FRadioPanel.Set(nullptr);
        emit RadioPanelChanged();
        return;
    }
    // A panel belongs to one group only; at run time a conflicting assignment is refused
    // without a word, in a designer the engineer is told why.
    if (TBoardHighlight* conflict = FindConflict(value)) {
        if (Designing()) {
            TMessageBoxRequest request;
            //: %1 is the option panel's name, %2 the name of the spot that holds it.
            request.Text = tr("%1 has already been assigned to %2.")
                               .arg(value->objectName(), conflict->objectName());
            request.Icon = QMessageBox::Critical;
            request.Buttons = QMessageBox::Ok;
            TApplication::AskAnyApplication(request);
        }
        return;
    }
    d->FRadioPanel.Set(value);
    if (TSpotGroups* groups = BoardSpotGroups())
        groups->Linked(this, value);
    emit RadioPanelChanged();
    if (Designing() && !Loading())
        AskToSynchronize(value);
}

void TBoardHighlight::AskToSynchronize(TRadioPanel* value) {
    for (QWidget* control : SiblingControls()) {
        auto* spot = qobject_cast<TBoardHighlight*>(control);
        if (!spot || spot == this || !IsSiblingOf(spot) || spot->d->FRadioPanel == value)
            continue;
        TMessageBoxRequest request;
        //: %1 is the spot's name, %2 the name of a spot of its group.
        request.Text = tr("%1's RadioPanel property changed. Synchronize linked component %2?")
                           .arg(objectName(), spot->objectName());
        request.Icon = QMessageBox::Question;
        request.Buttons = QMessageBox::Yes | QMessageBox::No;
        if (TApplication::AskAnyApplication(request) == QMessageBox::Yes)
            spot->LinkRadioPanel(value);
    }
}

void TBoardHighlight::setRadioPanel(const QString& value) {
    if (value == RadioPanelName())
        return;
    if (value.isEmpty()) {
        setRadioPanel(nullptr);
        return;
    }
    if (Designing() && !Loading()) {
        // A name that names no panel of the form changes nothing.
        if (auto* panel = FindComponent<TRadioPanel>(this, value))
            setRadioPanel(panel);
        return;
    }
    d->FRadioPanel.SetPendingName(value);
    emit RadioPanelChanged();
}

void TBoardHighlight::ResolveReferences() {
    if (d->FRadioPanel.PendingName().isEmpty())
        return;
    ResolveReferencesIn(TComponentIndex(OwnerOf(this)));
}

void TBoardHighlight::ResolveReferencesIn(const TComponentIndex& components) {
    const QString name = d->FRadioPanel.PendingName();
    if (name.isEmpty())
        return;
    // The stored form's links are tested against each other, but nothing is asked.
    if (auto* panel = components.Find<TRadioPanel>(name)) {
        const bool wasLoading = Loading();
        SetLoading(true);
        setRadioPanel(panel);
        SetLoading(wasLoading);
    } else if (!Designing()) {
        TLayoutReferences::ReportUnresolved(this, "RadioPanel", name, "TRadioPanel");
    }
}

void TBoardHighlight::LinkRadioPanel(TRadioPanel* value) {
    d->FRadioPanel.Set(value);
    if (TSpotGroups* groups = BoardSpotGroups())
        groups->Linked(this, value);
    emit RadioPanelChanged();
}
