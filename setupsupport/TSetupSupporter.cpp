#include "TSetupSupporter.h"

#include "Anchors.h"
#include "HelpText.h"
#include "LLQUELDRV.h"
#include "TApplication.h"
#include "THelpForm.h"
#include "TTechForm.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimerEvent>

using namespace SetupEnums;

namespace {
constexpr int TimerInterval = 100;

QWidget* RequireMainForm() {
    QWidget* mainForm = TApplication::MainFormNow();
    if (!mainForm)
        throw ESetupError(TSetupSupporter::tr("The application has no main window"));
    return mainForm;
}

QMenuBar* MainMenuOf(QWidget* mainForm) {
    if (auto* mainWindow = qobject_cast<QMainWindow*>(mainForm))
        return qobject_cast<QMenuBar*>(mainWindow->menuWidget());
    return mainForm->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
}

int AskUser(const TMessageBoxRequest& request) {
    TApplication* application = TApplication::Instance();
    return application ? application->MessageBox(request) : QMessageBox::Cancel;
}

template <typename Control>
Control* Fetch(const std::function<Control*()>& ref, const QString& missing) {
    Control* control = ref ? ref() : nullptr;
    if (!control)
        throw ESetupError(missing);
    return control;
}

// What the driver counts, or none when there is no driver or its count cannot be one of cards:
// below zero it reports a failure, above the bound a fault of its own.
std::int32_t InstalledCardCount() {
    LLQUELDRV::LoadDriverLibrary();
    if (!LLQUELDRV::DriverAvailable)
        return 0;
    const std::int32_t count = LLQUELDRV::GetNumCards();
    return count > TSetupSupporter::MaxListedCards ? 0 : count;
}

// A display short of lines is padded with empty ones: the channel's line then lands at its own
// line number, and later channels do not shift the earlier ones.
void ReplaceLine(QPlainTextEdit* display, int lineNumber, const QString& line) {
    QTextDocument* document = display->document();
    // A run writes several lines ten times a second for as long as it lasts; an undo history
    // of that would only grow.
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    if (document->blockCount() <= lineNumber) {
        cursor.movePosition(QTextCursor::End);
        while (document->blockCount() <= lineNumber)
            cursor.insertBlock();
    }
    const QTextBlock block = document->findBlockByNumber(lineNumber);
    cursor.setPosition(block.position());
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    cursor.insertText(line);
    cursor.endEditBlock();
}
} // namespace

// What the supporter keeps: the template's settings and hooks, the windows and label it built,
// and the state of its timer and of a calibration run.
class TSetupSupporterPrivate {
public:
    QString FCompanyName;
    QString FCardNameA;
    QString FCardNameB;
    bool FUseCardNameB = false;
    QString FCallHow;
    bool FMultiPort = false;
    quint8 FChannels = 8;
    bool FChangeButtons = true;
    bool FbSeries = true;
    TPCIEvent FOnGetCardString;
    TCalibEvent FOnGetCalibString;
    bool FShowHelpPending = false;
    bool FCalibrating = false;
    int FTimerId = 0;
    bool FReportingTickError = false;
    QPointer<QLabel> FHeaderLabel;
    QPointer<TPCIForm> FPCIForm;
    QPointer<THelpForm> FHelpForm;
    QPointer<TTechForm> FTechForm;
    QIcon FWindowIcon;
    std::vector<TCalibEntry> FCalibEntries;
};

TSetupSupporter::TSetupSupporter(QObject* owner)
    : QObject(owner), d(std::make_unique<TSetupSupporterPrivate>()) {
    // Dropped on a template's main window, the supporter needs no code of the template to greet
    // the user: it takes the first idle moment itself. Guarded, since a template may destroy it
    // before the loop ever idles.
    TApplication* application = TApplication::Instance();
    if (!owner || !application)
        return;
    const QPointer<TSetupSupporter> self(this);
    application->setOnIdle([self](TApplication* sender) {
        if (self)
            self->AppIdle(sender);
    });
}

TSetupSupporter::~TSetupSupporter() {
    d->FCalibrating = false;
    // Not UpdateTimer: a pending Help window would start the timer again, and that may throw.
    KillTimer();
}

QString TSetupSupporter::CompanyName() const {
    return d->FCompanyName;
}

QString TSetupSupporter::CardNameA() const {
    return d->FCardNameA;
}

QString TSetupSupporter::CardNameB() const {
    return d->FCardNameB;
}

bool TSetupSupporter::UseCardNameB() const {
    return d->FUseCardNameB;
}

QString TSetupSupporter::CallHow() const {
    return d->FCallHow;
}

bool TSetupSupporter::MultiPort() const {
    return d->FMultiPort;
}

quint8 TSetupSupporter::Channels() const {
    return d->FChannels;
}

bool TSetupSupporter::ChangeButtons() const {
    return d->FChangeButtons;
}

bool TSetupSupporter::bSeries() const {
    return d->FbSeries;
}

const TPCIEvent& TSetupSupporter::OnGetCardString() const {
    return d->FOnGetCardString;
}

void TSetupSupporter::setOnGetCardString(TPCIEvent value) {
    d->FOnGetCardString = std::move(value);
}

const TCalibEvent& TSetupSupporter::OnGetCalibString() const {
    return d->FOnGetCalibString;
}

void TSetupSupporter::setOnGetCalibString(TCalibEvent value) {
    d->FOnGetCalibString = std::move(value);
}

const std::vector<TCalibEntry>& TSetupSupporter::CalibEntries() const {
    return d->FCalibEntries;
}

bool TSetupSupporter::Calibrating() const {
    return d->FCalibrating;
}

THelpForm* TSetupSupporter::HelpForm() const {
    return d->FHelpForm;
}

TTechForm* TSetupSupporter::TechForm() const {
    return d->FTechForm;
}

TPCIForm* TSetupSupporter::PCIForm() const {
    return d->FPCIForm;
}

QLabel* TSetupSupporter::HeaderLabel() const {
    return d->FHeaderLabel;
}

bool TSetupSupporter::ShowHelpPending() const {
    return d->FShowHelpPending;
}

bool TSetupSupporter::TimerActive() const {
    return d->FTimerId != 0;
}

void TSetupSupporter::setCompanyName(const QString& value) {
    if (d->FCompanyName == value)
        return;
    d->FCompanyName = value;
    emit CompanyNameChanged(value);
}

void TSetupSupporter::setCardNameA(const QString& value) {
    if (d->FCardNameA == value)
        return;
    d->FCardNameA = value;
    emit CardNameAChanged(value);
}

void TSetupSupporter::setCardNameB(const QString& value) {
    if (d->FCardNameB == value)
        return;
    d->FCardNameB = value;
    emit CardNameBChanged(value);
}

void TSetupSupporter::setUseCardNameB(bool value) {
    if (d->FUseCardNameB == value)
        return;
    d->FUseCardNameB = value;
    emit UseCardNameBChanged(value);
}

void TSetupSupporter::setCallHow(const QString& value) {
    if (d->FCallHow == value)
        return;
    d->FCallHow = value;
    emit CallHowChanged(value);
}

void TSetupSupporter::setMultiPort(bool value) {
    if (d->FMultiPort == value)
        return;
    d->FMultiPort = value;
    emit MultiPortChanged(value);
}

void TSetupSupporter::setChannels(quint8 value) {
    if (d->FChannels == value)
        return;
    d->FChannels = value;
    emit ChannelsChanged(value);
}

void TSetupSupporter::setChangeButtons(bool value) {
    if (d->FChangeButtons == value)
        return;
    d->FChangeButtons = value;
    emit ChangeButtonsChanged(value);
}

void TSetupSupporter::setBSeries(bool value) {
    if (d->FbSeries == value)
        return;
    d->FbSeries = value;
    emit bSeriesChanged(value);
}

// Connecting or disconnecting the step hook brings the timer in line with the supporter's state,
// as assigning a hook did. No exception may leave connect(), so a failure to get a timer goes to
// the standard error box.
void TSetupSupporter::connectNotify(const QMetaMethod& signal) {
    StepHookChanged(signal);
}

void TSetupSupporter::disconnectNotify(const QMetaMethod& signal) {
    StepHookChanged(signal);
}

void TSetupSupporter::StepHookChanged(const QMetaMethod& signal) {
    if (signal != QMetaMethod::fromSignal(&TSetupSupporter::calibrationStepStarted))
        return;
    try {
        UpdateTimer();
    } catch (const std::exception& error) {
        if (TApplication* application = TApplication::Instance())
            application->ShowException(QString::fromUtf8(error.what()));
    }
}
QIcon TSetupSupporter::WindowIcon() const {
    return d->FWindowIcon;
}

void TSetupSupporter::setWindowIcon(const QIcon& value) {
    d->FWindowIcon = value;
    GiveWindowIcon(d->FHelpForm);
    GiveWindowIcon(d->FTechForm);
    GiveWindowIcon(d->FPCIForm);
}

void TSetupSupporter::GiveWindowIcon(QWidget* form) const {
    // Without an icon of its own a window shows its owner's, which is what an unset icon means.
    if (form && !d->FWindowIcon.isNull())
        form->setWindowIcon(d->FWindowIcon);
}

QString TSetupSupporter::CardName() const {
    return d->FUseCardNameB ? d->FCardNameB : d->FCardNameA;
}

QString TSetupSupporter::HeaderCaption(bool cardsFound) const {
    QString caption;
    if (cardsFound && d->FbSeries)
        //: The main window's header; %1 is the card's name.
        caption = tr("%1 Series Settings Program");
    else if (cardsFound)
        //: The main window's header; %1 is the card's name.
        caption = tr("%1 Settings Program");
    else if (d->FbSeries)
        //: The main window's header when the driver finds no card; %1 is the card's name.
        caption = tr("No %1 Series Card Found");
    else
        //: The main window's header when the driver finds no card; %1 is the card's name.
        caption = tr("No %1 Found");
    return caption.arg(CardName());
}

void TSetupSupporter::AppIdle(TApplication* sender) {
    // Unhooked first: the build runs once even when it fails.
    if (sender)
        sender->setOnIdle(nullptr);
    BuildWindows();
}

void TSetupSupporter::BuildWindows() {
    QWidget* mainForm = RequireMainForm();
    BuildHeaderLabel();
    BuildHelpForm(mainForm);
    BuildTechForm(mainForm);
    const bool cardsFound = d->FOnGetCardString ? ListInstalledCards(mainForm) : true;
    d->FHeaderLabel->setText(HeaderCaption(cardsFound));
    d->FShowHelpPending = true;
    UpdateTimer();
}

void TSetupSupporter::BuildHeaderLabel() {
    QWidget* client = THelpForm::MainClientArea();
    if (!client)
        throw ESetupError(tr("The main window has no client area"));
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
    // The label is painted on the client area itself, below every control that has a surface of
    // its own: on a small screen the photograph covers it where they overlap, and takes the
    // mouse there.
    label->lower();
    label->show();
    d->FHeaderLabel = label;
}

THelpTextValues TSetupSupporter::HelpTextValues() const {
    THelpTextValues values;
    values.CompanyName = d->FCompanyName;
    values.CardName = CardName();
    values.bSeries = d->FbSeries;
    values.MultiPort = d->FMultiPort;
    values.ListsInstalledCards = static_cast<bool>(d->FOnGetCardString);
    return values;
}

void TSetupSupporter::BuildHelpForm(QWidget* mainForm) {
    d->FHelpForm = new THelpForm(mainForm, HelpRichText(HelpTextValues()));
    GiveWindowIcon(d->FHelpForm);
}

void TSetupSupporter::BuildTechForm(QWidget* mainForm) {
    d->FTechForm = new TTechForm(mainForm, TechSupportText(d->FCompanyName, d->FCallHow));
    GiveWindowIcon(d->FTechForm);
    QPushButton* closeButton = d->FTechForm->CloseButton();
    connect(closeButton, &QPushButton::clicked, this,
            [this, closeButton] { CloseButtonClick(closeButton); });
}

// Whether any card was listed.
bool TSetupSupporter::ListInstalledCards(QWidget* mainForm) {
    AddDisplayPCICommand(mainForm);
    BuildPCIForm(mainForm);
    return FillCardListing();
}

// Only a File menu captioned exactly so, in the user's language or as written, gets the command;
// a template with another menu simply goes without it, and the window still opens by itself.
void TSetupSupporter::AddDisplayPCICommand(QWidget* mainForm) {
    QMenuBar* mainMenu = MainMenuOf(mainForm);
    if (!mainMenu)
        return;
    QMenu* fileMenu = nullptr;
    const QList<QAction*> items = mainMenu->actions();
    for (QAction* item : items) {
        if (item->text() == tr("&File") || item->text() == QLatin1String("&File")) {
            fileMenu = item->menu();
            break;
        }
    }
    if (!fileMenu)
        return;
    auto* command = new QAction(DisplayCardsCaption(CardName()), fileMenu);
    command->setObjectName(QStringLiteral("DisplayPCI"));
    connect(command, &QAction::triggered, this, [this, command] { DisplayPCIClick(command); });
    fileMenu->insertAction(fileMenu->actions().value(0, nullptr), command);
}

void TSetupSupporter::BuildPCIForm(QWidget* mainForm) {
    //: The installed-cards window's caption; %1 is the card's name.
    d->FPCIForm = new TPCIForm(mainForm, tr("%1 Cards installed").arg(CardName()));
    GiveWindowIcon(d->FPCIForm);
    QPushButton* closeButton = d->FPCIForm->CloseButton();
    connect(closeButton, &QPushButton::clicked, this,
            [this, closeButton] { CloseButtonClick(closeButton); });
}

bool TSetupSupporter::FillCardListing() {
    const std::int32_t count = InstalledCardCount();
    QPlainTextEdit* memo = d->FPCIForm->PCIMemo();
    bool found = false;
    if (count > 0) {
        memo->clear();
        for (std::int32_t cardIndex = 0; cardIndex < count; ++cardIndex) {
            // A copy: the handler may assign the event anew while it runs.
            const TPCIEvent getCardString = d->FOnGetCardString;
            const QString text = getCardString(this, cardIndex);
            if (text.isEmpty())
                continue;
            memo->appendPlainText(text);
            found = true;
        }
    }
    if (!found)
        memo->setPlainText(tr("No Card Found"));
    return found;
}

void TSetupSupporter::DisplayPCIClick(QObject* sender) {
    Q_UNUSED(sender);
    if (!d->FPCIForm)
        return;
    d->FPCIForm->show();
    d->FPCIForm->raise();
    d->FPCIForm->activateWindow();
}

void TSetupSupporter::UpdateTimer() {
    KillTimer();
    if (!d->FCalibrating && !d->FShowHelpPending)
        return;
    d->FTimerId = StartTimerId(TimerInterval);
    if (d->FTimerId == 0)
        throw EOutOfResources(tr("Not enough timers available"));
}

void TSetupSupporter::KillTimer() {
    if (d->FTimerId == 0)
        return;
    killTimer(d->FTimerId);
    d->FTimerId = 0;
}

int TSetupSupporter::StartTimerId(int interval) {
    return startTimer(interval);
}

void TSetupSupporter::timerEvent(QTimerEvent* event) {
    Q_UNUSED(event);
    // While the error box of a failed tick is open its own loop would deliver more ticks, and a
    // failing step would stack box upon box.
    if (d->FReportingTickError)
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
    d->FReportingTickError = true;
    if (TApplication* application = TApplication::Instance())
        application->ShowException(error);
    d->FReportingTickError = false;
}

void TSetupSupporter::TimerTick() {
    if (!d->FShowHelpPending) {
        CalibrationStep();
        return;
    }
    if (d->FHelpForm) {
        d->FHelpForm->show();
        d->FHelpForm->raise();
        d->FHelpForm->activateWindow();
    }
    d->FShowHelpPending = false;
    UpdateTimer();
}

void TSetupSupporter::AddCalibEntry(TCalibEntry entry) {
    if (!entry.DisplayRef || !entry.ButtonRef)
        throw ESetupError(tr("A calibration entry needs a display and a button"));
    if (d->FCalibEntries.size() >= MaxCalibEntries)
        throw ESetupError(tr("Too many calibration entries"));
    d->FCalibEntries.push_back(std::move(entry));
}

void TSetupSupporter::StartCalibration() {
    if (d->FChangeButtons)
        SetButtonsClick(tr("Stop"), &TSetupSupporter::stopButtonClicked);
    SetCalibrating(true);
    emit calibrationStarted();
}

void TSetupSupporter::SetCalibrating(bool value) {
    if (d->FCalibrating == value)
        return;
    d->FCalibrating = value;
    UpdateTimer();
}

void TSetupSupporter::StopCalibration() {
    if (d->FChangeButtons)
        SetButtonsClick(tr("Start"), &TSetupSupporter::startButtonClicked);
    SetCalibrating(false);
    emit calibrationStopped();
}

// A button has one click handler, as an assignment gives it: whatever the template connected
// before is replaced, so a stop button does not also start a run.
void TSetupSupporter::SetButtonsClick(const QString& caption,
                                      void (TSetupSupporter::*clicked)(QPushButton*)) {
    // By index: a handler may register entries while the run goes on.
    for (std::size_t i = 0; i < d->FCalibEntries.size(); ++i) {
        QPushButton* button =
            Fetch(d->FCalibEntries[i].ButtonRef, tr("A calibration entry holds no button"));
        disconnect(button, &QPushButton::clicked, nullptr, nullptr);
        connect(button, &QPushButton::clicked, this,
                [this, clicked, button] { emit(this->*clicked)(button); });
        button->setText(caption);
    }
}

QString TSetupSupporter::ChannelLine(int channel, const QString& text) {
    //: The start of a calibration channel's line; %1 is the channel's number.
    return tr("Channel %1").arg(channel) + QLatin1Char('\t') + text;
}

void TSetupSupporter::PutChannelLine(int channel, const QString& text) {
    const QString line = ChannelLine(channel, text);
    for (std::size_t i = 0; i < d->FCalibEntries.size(); ++i)
        ReplaceLine(
            Fetch(d->FCalibEntries[i].DisplayRef, tr("A calibration entry holds no display")),
            channel, line);
}

// One step of a calibration run. Before either message box opens the timer is stopped, so the
// box's own event loop delivers no tick and no step runs inside another.
void TSetupSupporter::CalibrationStep() {
    emit calibrationStepStarted();
    if (!d->FOnGetCalibString) {
        SetCalibrating(false);
        AskUser({tr("Error: calibration begun, but OnGetCalibString isn't assigned."),
                 tr("OnGetCalibString Not Assigned"), QMessageBox::Warning, QMessageBox::Ok,
                 QMessageBox::NoButton});
        StopCalibration();
        return;
    }
    for (std::size_t i = 0; i < d->FCalibEntries.size(); ++i) {
        const TCalibEntry& entry = d->FCalibEntries[i];
        if (entry.HideRef)
            Fetch(entry.HideRef, tr("A calibration entry holds no control to hide"))->hide();
    }

    bool itsAllBad = true;
    const int channels = d->FChannels;
    for (int channel = 0; channel < channels; ++channel) {
        const TCalibEvent getCalibString = d->FOnGetCalibString;
        const QString text = getCalibString(this, static_cast<std::uint8_t>(channel), itsAllBad);
        PutChannelLine(channel, text);
    }
    if (!itsAllBad)
        return;

    SetCalibrating(false);
    const int answer =
        AskUser({tr("Total A/D failure. The card may not be installed, or it may be installed at "
                    "a different base address."),
                 tr("Total A/D failure"), QMessageBox::Warning,
                 QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Cancel});
    if (answer == QMessageBox::Retry)
        SetCalibrating(true);
    else
        StopCalibration();
}

void TSetupSupporter::CloseButtonClick(QObject* sender) {
    const auto* button = qobject_cast<QWidget*>(sender);
    if (!button || !button->parentWidget())
        return;
    button->parentWidget()->hide();
}
