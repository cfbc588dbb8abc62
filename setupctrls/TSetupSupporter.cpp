/*
 * Puts a header label on the application's main window, builds the Help and Technical Support
 * windows, and then shows Help from a timer tick. AppIdle leads to BuildWindows, which reads the
 * stored properties as it goes, so they have to be set before that moment to appear in the texts.
 * FShowHelpPending and FCalibrating together decide in UpdateTimer whether a timer runs. Ticks
 * arrive in timerEvent, which turns exceptions into an error box.
 */
#include "TSetupSupporter.h"

#include "Anchors.h"
#include "HelpText.h"
#include "TApplication.h"
#include "THelpForm.h"
#include "TTechForm.h"

#include <QLabel>
#include <QPushButton>
#include <QTimerEvent>

namespace {
constexpr int TimerInterval = 100;

// A missing application object and a missing main window both throw, so callers may use the result
// unchecked.
QWidget* RequireMainForm() {
    const TApplication* application = TApplication::Instance();
    QWidget* mainForm = application ? application->MainForm() : nullptr;
    if (!mainForm)
        throw ESetupError(QStringLiteral("The application has no main window"));
    return mainForm;
}
} // namespace

TSetupSupporter::TSetupSupporter(QObject* owner) : QObject(owner) {}

TSetupSupporter::~TSetupSupporter() {
    FCalibrating = false;
    // Not UpdateTimer: a pending Help window would start the timer again, and that may throw.
    KillTimer();
}

void TSetupSupporter::SetCompanyName(const QString& value) {
    if (FCompanyName == value)
        return;
    FCompanyName = value;
}

void TSetupSupporter::SetCardNameA(const QString& value) {
    if (FCardNameA == value)
        return;
    FCardNameA = value;
}

void TSetupSupporter::SetCardNameB(const QString& value) {
    if (FCardNameB == value)
        return;
    FCardNameB = value;
}

void TSetupSupporter::SetUseCardNameB(bool value) {
    if (FUseCardNameB == value)
        return;
    FUseCardNameB = value;
}

void TSetupSupporter::SetCallHow(const QString& value) {
    if (FCallHow == value)
        return;
    FCallHow = value;
}

void TSetupSupporter::SetMultiPort(bool value) {
    if (FMultiPort == value)
        return;
    FMultiPort = value;
}

void TSetupSupporter::SetChannels(quint8 value) {
    if (FChannels == value)
        return;
    FChannels = value;
}

void TSetupSupporter::SetChangeButtons(bool value) {
    if (FChangeButtons == value)
        return;
    FChangeButtons = value;
}

void TSetupSupporter::SetbSeries(bool value) {
    if (FbSeries == value)
        return;
    FbSeries = value;
}

// UpdateTimer restarts a running timer, so setting the hook while Help is pending begins a fresh
// wait. If that throws, the hook is already stored.
void TSetupSupporter::SetOnBeginCalib(TNotifyEvent value) {
    FOnBeginCalib = std::move(value);
    UpdateTimer();
}

QString TSetupSupporter::CardName() const {
    return FUseCardNameB ? FCardNameB : FCardNameA;
}

// For a card named X with bSeries set, the result is "X Series Settings Program" or "No X Series
// Card Found". Without bSeries the word Card goes as well, leaving "No X Found".
QString TSetupSupporter::HeaderCaption(bool cardsFound) const {
    if (cardsFound)
        return CardName() + (FbSeries ? QStringLiteral(" Series") : QString()) +
               QStringLiteral(" Settings Program");
    return QStringLiteral("No ") + CardName() +
           (FbSeries ? QStringLiteral(" Series Card") : QString()) + QStringLiteral(" Found");
}

// A null sender leaves nothing to unhook, and the windows are still built.
void TSetupSupporter::AppIdle(TApplication* sender) {
    // Unhooked first: the build runs once even when it fails.
    if (sender)
        sender->SetOnIdle(nullptr);
    BuildWindows();
}

void TSetupSupporter::BuildWindows() {
    QWidget* mainForm = RequireMainForm();
    BuildHeaderLabel();
    BuildHelpForm(mainForm);
    BuildTechForm(mainForm);
    // With no card hook set there is nothing to ask, so the header takes the wording for found
    // cards.
    const bool cardsFound = FOnGetCardString ? ListInstalledCards(mainForm) : true;
    FHeaderLabel->setText(HeaderCaption(cardsFound));
    // Set only after every build step has succeeded, and before UpdateTimer, which reads it to
    // decide whether to start the timer.
    FShowHelpPending = true;
    UpdateTimer();
}

void TSetupSupporter::BuildHeaderLabel() {
    QWidget* client = THelpForm::MainClientArea();
    if (!client)
        throw ESetupError(QStringLiteral("The main window has no client area"));
    auto* label = new QLabel(client);
    label->setObjectName(QStringLiteral("HeaderLabel"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(18);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The caption comes last, so the height is the font's line height, not the text's.
    label->setGeometry(0, 0, client->width(), label->fontMetrics().height());
    SetAnchors(label, akLeft | akTop | akRight);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    label->show();
    FHeaderLabel = label;
}

void TSetupSupporter::BuildHelpForm(QWidget* mainForm) {
    THelpTextValues values;
    values.CompanyName = FCompanyName;
    values.CardName = CardName();
    values.bSeries = FbSeries;
    values.MultiPort = FMultiPort;
    values.ListsInstalledCards = static_cast<bool>(FOnGetCardString);
    // The text is composed once here; the property setters only store their values, so later
    // changes do not reach this window.
    FHelpForm = new THelpForm(mainForm, HelpRichText(values));
}

void TSetupSupporter::BuildTechForm(QWidget* mainForm) {
    FTechForm = new TTechForm(mainForm, TechSupportText(FCompanyName, FCallHow));
    QPushButton* closeButton = FTechForm->CloseButton();
    // Passing this as the context ends the connection when the supporter is destroyed; the window
    // belongs to the main window and may outlive it.
    connect(closeButton, &QPushButton::clicked, this,
            [this, closeButton] { CloseButtonClick(closeButton); });
}

// The installed-cards window and its File-menu command are built here, and the driver asked
// for the cards; until then the header reads as if cards were found.
bool TSetupSupporter::ListInstalledCards(QWidget* mainForm) {
    Q_UNUSED(mainForm);
    FPCIForm = nullptr;
    return true;
}

void TSetupSupporter::UpdateTimer() {
    // Killing first keeps at most one timer and makes each call start a full interval. If the new
    // start fails, FTimerId is 0 and TimerActive already reports false when the exception leaves.
    KillTimer();
    if (!FCalibrating && !FShowHelpPending)
        return;
    FTimerId = StartTimerId(TimerInterval);
    if (FTimerId == 0)
        throw EOutOfResources(QStringLiteral("Not enough timers available"));
}

void TSetupSupporter::KillTimer() {
    if (FTimerId == 0)
        return;
    killTimer(FTimerId);
    FTimerId = 0;
}

int TSetupSupporter::StartTimerId(int interval) {
    return startTimer(interval);
}

void TSetupSupporter::timerEvent(QTimerEvent* event) {
    Q_UNUSED(event);
    // While the error box of a failed tick is open its own loop would deliver more ticks, and a
    // failing step would stack box upon box.
    if (FReportingTickError)
        return;
    QString error;
    try {
        TimerTick();
        return;
    } catch (const std::exception& exception) {
        error = QString::fromUtf8(exception.what());
    } catch (...) {
        error = tr("Unknown error");
    }
    // Ticks that arrive while the box is open are dropped, not queued. A failure while showing
    // Help leaves FShowHelpPending set, so a later tick tries again.
    FReportingTickError = true;
    if (TApplication* application = TApplication::Instance())
        application->ShowException(error);
    FReportingTickError = false;
}

void TSetupSupporter::TimerTick() {
    if (!FShowHelpPending) {
        CalibrationStep();
        return;
    }
    // The pointer reads null once the window has been destroyed; the pending flag is still
    // cleared, so the timer does not run on for a window that is gone.
    if (FHelpForm) {
        FHelpForm->show();
        FHelpForm->raise();
        FHelpForm->activateWindow();
    }
    // Cleared before UpdateTimer, which would otherwise see Help as pending and start another
    // timer.
    FShowHelpPending = false;
    UpdateTimer();
}

// One step of a calibration run; no run can be started yet, so no tick gets here.
void TSetupSupporter::CalibrationStep() {}

// Only the button's direct parent is hidden, so the button must sit directly on its window; inside
// a nested panel, just the panel would vanish. Hiding keeps the window alive for showing again.
void TSetupSupporter::CloseButtonClick(QObject* sender) {
    const auto* button = qobject_cast<QWidget*>(sender);
    if (!button || !button->parentWidget())
        return;
    button->parentWidget()->hide();
}
