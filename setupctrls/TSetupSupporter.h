#pragma once

#include "SetupTypes.h"
#include "THelpForm.h"
#include "TTechForm.h"

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>

class QTimerEvent;
class TApplication;

// The non-visual component that gives a card's settings utility its surroundings: at the first
// idle moment it builds the header label and the Help and Technical Support windows, and its
// 100 ms timer shows the Help window shortly afterwards. The windows and the label belong to the
// main window; the supporter only keeps references to them.
class TSetupSupporter : public QObject {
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

    QString CompanyName() const { return FCompanyName; }
    void SetCompanyName(const QString& value);
    QString CardNameA() const { return FCardNameA; }
    void SetCardNameA(const QString& value);
    QString CardNameB() const { return FCardNameB; }
    void SetCardNameB(const QString& value);
    bool UseCardNameB() const { return FUseCardNameB; }
    void SetUseCardNameB(bool value);
    QString CallHow() const { return FCallHow; }
    void SetCallHow(const QString& value);
    bool MultiPort() const { return FMultiPort; }
    void SetMultiPort(bool value);
    quint8 Channels() const { return FChannels; }
    void SetChannels(quint8 value);
    bool ChangeButtons() const { return FChangeButtons; }
    void SetChangeButtons(bool value);
    bool bSeries() const { return FbSeries; }
    void SetbSeries(bool value);

    const TNotifyEvent& OnBeginCalib() const { return FOnBeginCalib; }
    // Storing the hook also brings the timer in line with the supporter's state.
    void SetOnBeginCalib(TNotifyEvent value);
    const TPCIEvent& OnGetCardString() const { return FOnGetCardString; }
    void SetOnGetCardString(TPCIEvent value) { FOnGetCardString = std::move(value); }
    const TCalibEvent& OnGetCalibString() const { return FOnGetCalibString; }
    void SetOnGetCalibString(TCalibEvent value) { FOnGetCalibString = std::move(value); }
    const TNotifyEvent& OnStopButtonClick() const { return FOnStopButtonClick; }
    void SetOnStopButtonClick(TNotifyEvent value) { FOnStopButtonClick = std::move(value); }
    const TNotifyEvent& OnStartButtonClick() const { return FOnStartButtonClick; }
    void SetOnStartButtonClick(TNotifyEvent value) { FOnStartButtonClick = std::move(value); }

    // CardNameB when UseCardNameB is set, else CardNameA.
    QString CardName() const;
    // The header's text once it is known whether the installed cards were found.
    QString HeaderCaption(bool cardsFound) const;

    // The application's idle handler: unhooks itself, then builds the windows once.
    void AppIdle(TApplication* sender);
    void BuildWindows();
    // Runs the timer exactly while the Help window is pending or a calibration runs.
    void UpdateTimer();
    // Hides the window that holds the clicked button.
    void CloseButtonClick(QObject* sender);

    THelpForm* HelpForm() const { return FHelpForm; }
    TTechForm* TechForm() const { return FTechForm; }
    QWidget* PCIForm() const { return FPCIForm; }
    QLabel* HeaderLabel() const { return FHeaderLabel; }
    bool ShowHelpPending() const { return FShowHelpPending; }
    bool TimerActive() const { return FTimerId != 0; }

protected:
    // The timer's identifier, 0 when no timer could be set.
    virtual int StartTimerId(int interval);
    void timerEvent(QTimerEvent* event) override;

private:
    void TimerTick();
    void CalibrationStep();
    bool ListInstalledCards(QWidget* mainForm);
    void KillTimer();
    void BuildHeaderLabel();
    void BuildHelpForm(QWidget* mainForm);
    void BuildTechForm(QWidget* mainForm);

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
    TNotifyEvent FOnStopButtonClick;
    TNotifyEvent FOnStartButtonClick;
    bool FShowHelpPending = false;
    bool FCalibrating = false;
    int FTimerId = 0;
    bool FReportingTickError = false;
    TNotifyEvent FOnBeginCalib;
    QPointer<QLabel> FHeaderLabel;
    QPointer<QWidget> FPCIForm;
    QPointer<THelpForm> FHelpForm;
    QPointer<TTechForm> FTechForm;
};
