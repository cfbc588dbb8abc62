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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimerEvent>

namespace {
constexpr int TimerInterval = 100;

QWidget* RequireMainForm() {
    const TApplication* application = TApplication::Instance();
    QWidget* mainForm = application ? application->MainForm() : nullptr;
    if (!mainForm)
        throw ESetupError(QStringLiteral("The application has no main window"));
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

template <typename Control> Control* Fetch(const std::function<Control*()>& ref, const char* what) {
    Control* control = ref ? ref() : nullptr;
    if (!control)
        throw ESetupError(
            QStringLiteral("A calibration entry holds no %1").arg(QLatin1String(what)));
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

void TSetupSupporter::SetOnBeginCalib(TNotifyEvent value) {
    FOnBeginCalib = std::move(value);
    UpdateTimer();
}

QString TSetupSupporter::CardName() const {
    return FUseCardNameB ? FCardNameB : FCardNameA;
}

QString TSetupSupporter::HeaderCaption(bool cardsFound) const {
    if (cardsFound)
        return CardName() + (FbSeries ? QStringLiteral(" Series") : QString()) +
               QStringLiteral(" Settings Program");
    return QStringLiteral("No ") + CardName() +
           (FbSeries ? QStringLiteral(" Series Card") : QString()) + QStringLiteral(" Found");
}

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
    const bool cardsFound = FOnGetCardString ? ListInstalledCards(mainForm) : true;
    FHeaderLabel->setText(HeaderCaption(cardsFound));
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
    // The label is painted on the client area itself, below every control that has a surface of
    // its own: on a small screen the photograph covers it where they overlap, and takes the
    // mouse there.
    label->lower();
    label->show();
    FHeaderLabel = label;
}

THelpTextValues TSetupSupporter::HelpTextValues() const {
    THelpTextValues values;
    values.CompanyName = FCompanyName;
    values.CardName = CardName();
    values.bSeries = FbSeries;
    values.MultiPort = FMultiPort;
    values.ListsInstalledCards = static_cast<bool>(FOnGetCardString);
    return values;
}

void TSetupSupporter::BuildHelpForm(QWidget* mainForm) {
    FHelpForm = new THelpForm(mainForm, HelpRichText(HelpTextValues()));
}

void TSetupSupporter::BuildTechForm(QWidget* mainForm) {
    FTechForm = new TTechForm(mainForm, TechSupportText(FCompanyName, FCallHow));
    QPushButton* closeButton = FTechForm->CloseButton();
    connect(closeButton, &QPushButton::clicked, this,
            [this, closeButton] { CloseButtonClick(closeButton); });
}

// Whether any card was listed.
bool TSetupSupporter::ListInstalledCards(QWidget* mainForm) {
    AddDisplayPCICommand(mainForm);
    BuildPCIForm(mainForm);
    return FillCardListing();
}

// Only a File menu captioned exactly so gets the command; a template with another menu simply
// goes without it, and the window still opens by itself.
void TSetupSupporter::AddDisplayPCICommand(QWidget* mainForm) {
    QMenuBar* mainMenu = MainMenuOf(mainForm);
    if (!mainMenu)
        return;
    QMenu* fileMenu = nullptr;
    const QList<QAction*> items = mainMenu->actions();
    for (QAction* item : items) {
        if (item->text() == QStringLiteral("&File")) {
            fileMenu = item->menu();
            break;
        }
    }
    if (!fileMenu)
        return;
    auto* command = new QAction(
        QStringLiteral("Display ") + CardName() + QStringLiteral(" Cards Installed"), fileMenu);
    command->setObjectName(QStringLiteral("DisplayPCI"));
    connect(command, &QAction::triggered, this, [this, command] { DisplayPCIClick(command); });
    fileMenu->insertAction(fileMenu->actions().value(0, nullptr), command);
}

void TSetupSupporter::BuildPCIForm(QWidget* mainForm) {
    FPCIForm = new TPCIForm(mainForm, CardName() + QStringLiteral(" Cards installed"));
    QPushButton* closeButton = FPCIForm->CloseButton();
    connect(closeButton, &QPushButton::clicked, this,
            [this, closeButton] { CloseButtonClick(closeButton); });
}

bool TSetupSupporter::FillCardListing() {
    const std::int32_t count = InstalledCardCount();
    QPlainTextEdit* memo = FPCIForm->PCIMemo();
    bool found = false;
    if (count > 0) {
        memo->clear();
        for (std::int32_t cardIndex = 0; cardIndex < count; ++cardIndex) {
            // A copy: the handler may assign the event anew while it runs.
            const TPCIEvent getCardString = FOnGetCardString;
            const QString text = getCardString(this, cardIndex);
            if (text.isEmpty())
                continue;
            memo->appendPlainText(text);
            found = true;
        }
    }
    if (!found)
        memo->setPlainText(QStringLiteral("No Card Found"));
    return found;
}

void TSetupSupporter::DisplayPCIClick(QObject* sender) {
    Q_UNUSED(sender);
    if (!FPCIForm)
        return;
    FPCIForm->show();
    FPCIForm->raise();
    FPCIForm->activateWindow();
}

void TSetupSupporter::UpdateTimer() {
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
    if (FHelpForm) {
        FHelpForm->show();
        FHelpForm->raise();
        FHelpForm->activateWindow();
    }
    FShowHelpPending = false;
    UpdateTimer();
}

void TSetupSupporter::AddCalibEntry(TCalibEntry entry) {
    if (!entry.DisplayRef || !entry.ButtonRef || !entry.HideRef)
        throw ESetupError(
            QStringLiteral("A calibration entry needs a display, a button and a control to hide"));
    if (FCalibEntries.size() >= MaxCalibEntries)
        throw ESetupError(QStringLiteral("Too many calibration entries"));
    FCalibEntries.push_back(std::move(entry));
}

void TSetupSupporter::StartCalibration() {
    if (FChangeButtons)
        SetButtonsClick(QStringLiteral("Stop"), FOnStopButtonClick);
    SetCalibrating(true);
}

void TSetupSupporter::SetCalibrating(bool value) {
    if (FCalibrating == value)
        return;
    FCalibrating = value;
    UpdateTimer();
}

void TSetupSupporter::StopCalibration() {
    if (FChangeButtons)
        SetButtonsClick(QStringLiteral("Start"), FOnStartButtonClick);
    SetCalibrating(false);
}

// A button has one click handler, as an assignment gives it: whatever the template connected
// before is replaced, so a stop button does not also start a run.
void TSetupSupporter::SetButtonsClick(const QString& caption, const TNotifyEvent& handler) {
    // By index: a handler may register entries while the run goes on.
    for (std::size_t i = 0; i < FCalibEntries.size(); ++i) {
        QPushButton* button = Fetch(FCalibEntries[i].ButtonRef, "button");
        disconnect(button, &QPushButton::clicked, nullptr, nullptr);
        if (handler)
            connect(button, &QPushButton::clicked, this, [handler, button] { handler(button); });
        button->setText(caption);
    }
}

QString TSetupSupporter::ChannelLine(int channel, const QString& text) {
    return QStringLiteral("Channel ") + QString::number(channel) + QLatin1Char('\t') + text;
}

void TSetupSupporter::PutChannelLine(int channel, const QString& text) {
    const QString line = ChannelLine(channel, text);
    for (std::size_t i = 0; i < FCalibEntries.size(); ++i)
        ReplaceLine(Fetch(FCalibEntries[i].DisplayRef, "display"), channel, line);
}

// One step of a calibration run. Before either message box opens the timer is stopped, so the
// box's own event loop delivers no tick and no step runs inside another.
void TSetupSupporter::CalibrationStep() {
    if (FOnBeginCalib) {
        const TNotifyEvent beginCalib = FOnBeginCalib;
        beginCalib(this);
    }
    if (!FOnGetCalibString) {
        SetCalibrating(false);
        AskUser({QStringLiteral("Error: calibration begun, but OnGetCalibString isn't assigned."),
                 QStringLiteral("OnGetCalibString Not Assigned"), QMessageBox::Warning,
                 QMessageBox::Ok, QMessageBox::NoButton});
        StopCalibration();
        return;
    }
    for (std::size_t i = 0; i < FCalibEntries.size(); ++i)
        Fetch(FCalibEntries[i].HideRef, "control to hide")->hide();

    bool itsAllBad = true;
    const int channels = FChannels;
    for (int channel = 0; channel < channels; ++channel) {
        const TCalibEvent getCalibString = FOnGetCalibString;
        const QString text = getCalibString(this, static_cast<std::uint8_t>(channel), itsAllBad);
        PutChannelLine(channel, text);
    }
    if (!itsAllBad)
        return;

    SetCalibrating(false);
    const int answer =
        AskUser({QStringLiteral("Total A/D failure. The card may not be installed, or it may be "
                                "installed at a different base address."),
                 QStringLiteral("Total A/D failure"), QMessageBox::Warning,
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
