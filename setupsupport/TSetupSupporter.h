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

class QTimerEvent;
class TApplication;
class TSetupSupporterPrivate;

// The non-visual component that gives a card's settings utility its surroundings: at the first
// idle moment it builds the header label and the Help and Technical Support windows, and its
// 100 ms timer shows the Help window shortly afterwards. When the template describes cards, it
// also lists the installed cards. While a calibration run is on, every tick of the same timer
// is one calibration step. The windows and the label belong to the main window; the supporter
// only keeps references to them.
class SETUPSUPPORT_EXPORT TSetupSupporter : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString CompanyName READ CompanyName WRITE SetCompanyName)
    Q_PROPERTY(QString CardNameA READ CardNameA WRITE SetCardNameA)
    Q_PROPERTY(QString CardNameB READ CardNameB WRITE SetCardNameB)
    Q_PROPERTY(bool UseCardNameB READ UseCardNameB WRITE SetUseCardNameB)
    Q_PROPERTY(QString CallHow READ CallHow WRITE SetCallHow)
    Q_PROPERTY(bool MultiPort READ MultiPort WRITE SetMultiPort)
    Q_PROPERTY(quint8 Channels READ Channels WRITE SetChannels)
    Q_PROPERTY(bool ChangeButtons READ ChangeButtons WRITE SetChangeButtons)
    Q_PROPERTY(bool bSeries READ bSeries WRITE SetbSeries)

public:
    explicit TSetupSupporter(QObject* owner = nullptr);
    ~TSetupSupporter() override;

    QString CompanyName() const;
    void SetCompanyName(const QString& value);
    QString CardNameA() const;
    void SetCardNameA(const QString& value);
    QString CardNameB() const;
    void SetCardNameB(const QString& value);
    bool UseCardNameB() const;
    void SetUseCardNameB(bool value);
    QString CallHow() const;
    void SetCallHow(const QString& value);
    bool MultiPort() const;
    void SetMultiPort(bool value);
    quint8 Channels() const;
    void SetChannels(quint8 value);
    bool ChangeButtons() const;
    void SetChangeButtons(bool value);
    bool bSeries() const;
    void SetbSeries(bool value);

    const TNotifyEvent& OnBeginCalib() const;
    // Storing the hook also brings the timer in line with the supporter's state.
    void SetOnBeginCalib(TNotifyEvent value);
    const TPCIEvent& OnGetCardString() const;
    void SetOnGetCardString(TPCIEvent value);
    const TCalibEvent& OnGetCalibString() const;
    void SetOnGetCalibString(TCalibEvent value);
    const TNotifyEvent& OnStopButtonClick() const;
    void SetOnStopButtonClick(TNotifyEvent value);
    const TNotifyEvent& OnStartButtonClick() const;
    void SetOnStartButtonClick(TNotifyEvent value);

    // The icon of the windows the supporter builds, every size of it: a window that stays for the
    // whole run shows it in the task bar and the window switcher. Windows built already take it
    // at once, later ones when they are built. Kept off the application as a whole, which would
    // hand every size to every new window, popups included.
    QIcon WindowIcon() const;
    void SetWindowIcon(const QIcon& value);

    // CardNameB when UseCardNameB is set, else CardNameA.
    QString CardName() const;
    // What the Help text is built from; an assigned OnGetCardString adds the listing sentence.
    THelpTextValues HelpTextValues() const;
    // The header's text once it is known whether the installed cards were found.
    QString HeaderCaption(bool cardsFound) const;

    // The application's idle handler: unhooks itself, then builds the windows once.
    void AppIdle(TApplication* sender);
    void BuildWindows();
    // Runs the timer exactly while the Help window is pending or a calibration runs.
    void UpdateTimer();
    // Hides the window that holds the clicked button.
    void CloseButtonClick(QObject* sender);
    // The File-menu command: brings the installed-cards window up.
    void DisplayPCIClick(QObject* sender);

    // Adds a display to every later calibration step; at most MaxCalibEntries take part, and
    // one more raises an error.
    void AddCalibEntry(TCalibEntry entry);
    const std::vector<TCalibEntry>& CalibEntries() const;
    // Starts a run: the first step follows at the next tick. With ChangeButtons the entries'
    // buttons turn into stop buttons (caption "Stop", OnStopButtonClick) until the run stops.
    void StartCalibration();
    bool Calibrating() const;
    // Runs the timer while a run is on; a stopped run makes no more steps.
    void SetCalibrating(bool value);
    // Ends a run; with ChangeButtons the entries' buttons become start buttons again.
    void StopCalibration();
    // Writes the channel's line into every entry's display. A display with fewer lines first gets
    // empty lines up to that one, so that every channel keeps its own line number.
    void PutChannelLine(int channel, const QString& text);
    static QString ChannelLine(int channel, const QString& text);

    static constexpr std::size_t MaxCalibEntries = 256;
    // A card takes at least one of the 32 device numbers of a PCI bus, and one PCI segment numbers
    // 256 buses: this many cards would fill every slot a segment can address, where a real chassis
    // has tens. A driver that counts more is not counting cards, and the listing treats it as one
    // that failed rather than ask it for a description of each.
    static constexpr std::int32_t MaxListedCards = 256 * 32;

    THelpForm* HelpForm() const;
    TTechForm* TechForm() const;
    TPCIForm* PCIForm() const;
    QLabel* HeaderLabel() const;
    bool ShowHelpPending() const;
    bool TimerActive() const;

protected:
    // The timer's identifier, 0 when no timer could be set.
    virtual int StartTimerId(int interval);
    void timerEvent(QTimerEvent* event) override;

private:
    void TimerTick();
    void CalibrationStep();
    bool ListInstalledCards(QWidget* mainForm);
    void AddDisplayPCICommand(QWidget* mainForm);
    void BuildPCIForm(QWidget* mainForm);
    bool FillCardListing();
    void SetButtonsClick(const QString& caption, const TNotifyEvent& handler);
    void KillTimer();
    void BuildHeaderLabel();
    void BuildHelpForm(QWidget* mainForm);
    void BuildTechForm(QWidget* mainForm);
    void GiveWindowIcon(QWidget* form) const;

    // What the supporter keeps lives in the library alone, so that a later release can change
    // it without rebuilding the templates that use the supporter.
    const std::unique_ptr<TSetupSupporterPrivate> d;
};
