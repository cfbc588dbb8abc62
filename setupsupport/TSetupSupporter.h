#pragma once

#include "setupsupport_export.h"

#include "HelpText.h"
#include "SetupTypes.h"
#include "TCalibEntry.h"
#include "THelpForm.h"
#include "TPCIForm.h"
#include "TTechForm.h"

#include <QIcon>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QPushButton;
class QTimerEvent;
class TApplication;
class TSetupSupporterPrivate;

/// \file
/// The setup supporter: Help, Technical Support, installed cards and calibration.

/// The non-visual component that gives a card's settings utility its surroundings.
///
/// Made by the template with its main window as owner, it hooks itself into the application's
/// idle event (TApplication::setOnIdle()); at the first idle moment it builds the header label
/// and the Help and Technical Support windows, and its 100 ms timer shows the Help window
/// shortly afterwards. A template sets its properties and nothing else; when it supplies
/// setOnGetCardString(), the supporter also lists the installed cards. While a calibration run is
/// on, every tick of the same timer is one calibration step: register displays with
/// AddCalibEntry(), start with StartCalibration(), connect stopButtonClicked() to
/// StopCalibration() for a Stop button, and supply the readings with setOnGetCalibString().
/// The windows and the label belong to the main window; the supporter only keeps references.
class SETUPSUPPORT_EXPORT TSetupSupporter : public QObject {
    Q_OBJECT
    /// The maker's name in the Help title and the Technical Support text.
    Q_PROPERTY(QString CompanyName READ CompanyName WRITE setCompanyName NOTIFY CompanyNameChanged)
    /// The card's name when UseCardNameB is off.
    Q_PROPERTY(QString CardNameA READ CardNameA WRITE setCardNameA NOTIFY CardNameAChanged)
    /// The card's name when UseCardNameB is on.
    Q_PROPERTY(QString CardNameB READ CardNameB WRITE setCardNameB NOTIFY CardNameBChanged)
    /// Chooses CardNameB over CardNameA.
    Q_PROPERTY(bool UseCardNameB READ UseCardNameB WRITE setUseCardNameB NOTIFY UseCardNameBChanged)
    /// The support hours and telephone phrase of the Technical Support text.
    Q_PROPERTY(QString CallHow READ CallHow WRITE setCallHow NOTIFY CallHowChanged)
    /// Adds the note on repeated option groups to the Help text.
    Q_PROPERTY(bool MultiPort READ MultiPort WRITE setMultiPort NOTIFY MultiPortChanged)
    /// The number of channels of a calibration step; 8 by default.
    Q_PROPERTY(quint8 Channels READ Channels WRITE setChannels NOTIFY ChannelsChanged)
    /// Whether a calibration run turns the entries' buttons into stop buttons and back.
    Q_PROPERTY(
        bool ChangeButtons READ ChangeButtons WRITE setChangeButtons NOTIFY ChangeButtonsChanged)
    /// Appends " Series" to the card name in the Help title and the header; true by default.
    Q_PROPERTY(bool bSeries READ bSeries WRITE setBSeries NOTIFY bSeriesChanged)

public:
    /// A supporter with the default values. Given an owner, the template's main window, it
    /// hooks its build into the application's first idle moment (AppIdle()).
    explicit TSetupSupporter(QObject* owner = nullptr);
    ~TSetupSupporter() override;

    /// The maker's name.
    QString CompanyName() const;
    /// Sets the maker's name.
    void setCompanyName(const QString& value);
    /// The first card name.
    QString CardNameA() const;
    /// Sets the first card name.
    void setCardNameA(const QString& value);
    /// The second card name.
    QString CardNameB() const;
    /// Sets the second card name.
    void setCardNameB(const QString& value);
    /// Whether CardNameB is used.
    bool UseCardNameB() const;
    /// Chooses the card name.
    void setUseCardNameB(bool value);
    /// The support hours and telephone phrase.
    QString CallHow() const;
    /// Sets the support hours and telephone phrase.
    void setCallHow(const QString& value);
    /// Whether the Help text notes repeated option groups.
    bool MultiPort() const;
    /// Sets MultiPort.
    void setMultiPort(bool value);
    /// The channels of a calibration step.
    quint8 Channels() const;
    /// Sets the channels of a calibration step.
    void setChannels(quint8 value);
    /// Whether a run changes the entries' buttons.
    bool ChangeButtons() const;
    /// Sets ChangeButtons.
    void setChangeButtons(bool value);
    /// Whether " Series" follows the card name.
    bool bSeries() const;
    /// Sets bSeries.
    void setBSeries(bool value);

    /// The card-description callback; empty when none is set.
    const TPCIEvent& OnGetCardString() const;
    /// Sets the callback that describes installed card `cardIndex` in one line. Set, it makes
    /// the supporter list the installed cards through the card driver (a File-menu command, an
    /// installed-cards window, a Help paragraph). Set it before the first idle moment.
    void setOnGetCardString(TPCIEvent value);
    /// The calibration-reading callback; empty when none is set.
    const TCalibEvent& OnGetCalibString() const;
    /// Sets the callback that returns channel `channel`'s text for one calibration step; it
    /// clears `itsAllBad` for a good reading. Without it a run stops with an error box.
    void setOnGetCalibString(TCalibEvent value);

    /// The icon of the windows the supporter builds, every size of it: a window that stays for the
    /// whole run shows it in the task bar and the window switcher.
    QIcon WindowIcon() const;
    /// Sets the windows' icon: windows built already take it at once, later ones when they are
    /// built. Kept off the application as a whole, which would hand every size to every new
    /// window, popups included.
    void setWindowIcon(const QIcon& value);

    /// CardNameB when UseCardNameB is set, else CardNameA.
    QString CardName() const;
    /// What the Help text is built from; a set OnGetCardString adds the listing sentence.
    THelpTextValues HelpTextValues() const;
    /// The header's text once it is known whether the installed cards were found.
    QString HeaderCaption(bool cardsFound) const;

    /// The application's idle handler: unhooks itself, then builds the windows once.
    void AppIdle(TApplication* sender);
    /// Builds the header label, the Help, Technical Support and (with OnGetCardString) the
    /// installed-cards windows, and schedules the Help window. Raises ESetupError when the
    /// application has no main window.
    void BuildWindows();
    /// Runs the timer exactly while the Help window is pending or a calibration runs.
    void UpdateTimer();
    /// Hides the window that holds the clicked button.
    void CloseButtonClick(QObject* sender);
    /// The File-menu command: brings the installed-cards window up.
    void DisplayPCIClick(QObject* sender);

    /// Adds a display to every later calibration step; at most MaxCalibEntries take part, and
    /// one more raises ESetupError, as does an entry without display or button.
    void AddCalibEntry(TCalibEntry entry);
    /// The registered calibration entries, in order.
    const std::vector<TCalibEntry>& CalibEntries() const;
    /// Starts a run: the first step follows at the next tick. With ChangeButtons the entries'
    /// buttons turn into stop buttons (caption "Stop", emitting stopButtonClicked()) until the
    /// run stops. Emits calibrationStarted().
    void StartCalibration();
    /// A run is on.
    bool Calibrating() const;
    /// Runs the timer while a run is on; a stopped run makes no more steps. Retry after a total
    /// failure resumes a run this way.
    void SetCalibrating(bool value);
    /// Ends a run; with ChangeButtons the entries' buttons become start buttons again (caption
    /// "Start", emitting startButtonClicked()). Emits calibrationStopped().
    void StopCalibration();
    /// Writes the channel's line into every entry's display. A display with fewer lines first gets
    /// empty lines up to that one, so that every channel keeps its own line number.
    void PutChannelLine(int channel, const QString& text);
    /// "Channel N", a tab, then `text`.
    static QString ChannelLine(int channel, const QString& text);

    /// The most calibration entries that take part in a run.
    static constexpr std::size_t MaxCalibEntries = 256;
    /// The most cards the listing asks the driver to describe.
    // A card takes at least one of the 32 device numbers of a PCI bus, and one PCI segment numbers
    // 256 buses: this many cards would fill every slot a segment can address, where a real chassis
    // has tens. A driver that counts more is not counting cards, and the listing treats it as one
    // that failed rather than ask it for a description of each.
    static constexpr std::int32_t MaxListedCards = 256 * 32;

    /// The Help window; none before the build.
    THelpForm* HelpForm() const;
    /// The Technical Support window; none before the build.
    TTechForm* TechForm() const;
    /// The installed-cards window; none before the build or without OnGetCardString.
    TPCIForm* PCIForm() const;
    /// The header label; none before the build.
    QLabel* HeaderLabel() const;
    /// The Help window will be shown at the next tick.
    bool ShowHelpPending() const;
    /// The supporter's timer runs.
    bool TimerActive() const;

signals:
    /// A calibration step begins; emitted at every step, also one that ends in a message box.
    void calibrationStepStarted();
    /// StartCalibration() started a run.
    void calibrationStarted();
    /// StopCalibration() ended a run.
    void calibrationStopped();
    /// An entry's button was clicked while it was a stop button. Connect it to
    /// StopCalibration() (or the template's own stop) for the button to stop the run.
    void stopButtonClicked(QPushButton* button);
    /// An entry's button was clicked after a run stopped and gave it back its start caption.
    void startButtonClicked(QPushButton* button);
    /// CompanyName changed.
    void CompanyNameChanged(const QString& value);
    /// CardNameA changed.
    void CardNameAChanged(const QString& value);
    /// CardNameB changed.
    void CardNameBChanged(const QString& value);
    /// UseCardNameB changed.
    void UseCardNameBChanged(bool value);
    /// CallHow changed.
    void CallHowChanged(const QString& value);
    /// MultiPort changed.
    void MultiPortChanged(bool value);
    /// Channels changed.
    void ChannelsChanged(quint8 value);
    /// ChangeButtons changed.
    void ChangeButtonsChanged(bool value);
    /// bSeries changed.
    void bSeriesChanged(bool value);

protected:
    // The timer's identifier, 0 when no timer could be set.
    /// Starts the supporter's timer; returns its identifier, 0 when no timer could be set.
    virtual int StartTimerId(int interval);
    /// One tick: shows a pending Help window, else makes one calibration step. An error is shown by
    /// the standard error box and the run goes on.
    void timerEvent(QTimerEvent* event) override;
    /// Connecting calibrationStepStarted() brings the timer in line with the supporter's state.
    void connectNotify(const QMetaMethod& signal) override;
    /// Disconnecting calibrationStepStarted() does the same.
    void disconnectNotify(const QMetaMethod& signal) override;

private:
    void TimerTick();
    void CalibrationStep();
    bool ListInstalledCards(QWidget* mainForm);
    void AddDisplayPCICommand(QWidget* mainForm);
    void BuildPCIForm(QWidget* mainForm);
    bool FillCardListing();
    void SetButtonsClick(const QString& caption, void (TSetupSupporter::*clicked)(QPushButton*));
    void StepHookChanged(const QMetaMethod& signal);
    void KillTimer();
    void BuildHeaderLabel();
    void BuildHelpForm(QWidget* mainForm);
    void BuildTechForm(QWidget* mainForm);
    void GiveWindowIcon(QWidget* form) const;

    // What the supporter keeps lives in the library alone, so that a later release can change
    // it without rebuilding the templates that use the supporter.
    const std::unique_ptr<TSetupSupporterPrivate> d;
};
