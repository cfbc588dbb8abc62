#pragma once

#include "setupctrls_export.h"

#include "EOutOfResources.h"
#include "ESetupError.h"
#include "MessageBoxRequest.h"

#include <QApplication>
#include <QLocale>

#include <functional>
#include <memory>

class TApplicationPrivate;

/// \file
/// The application object of a card's settings utility.

/// The application object of a card's settings utility.
///
/// It offers the idle event that fires once per hook (which a TSetupSupporter takes by itself),
/// the standard error box for errors that escape any event handler or slot, and the one seam all
/// message boxes go through. A template's `main()` makes one, installs its own catalogue with
/// InstallTranslation(), makes its main window and names it with setMainForm().
class SETUPCTRLS_EXPORT TApplication : public QApplication {
    Q_OBJECT

public:
    /// The idle handler.
    using TIdleEvent = std::function<void(TApplication* sender)>;
    /// Answers a message box in place of the user; returns the button pressed.
    using TMessageBoxHandler = std::function<int(const TMessageBoxRequest& request)>;

    /// Installs the translations of Qt's own texts and of the setup controls' for the user's
    /// languages; a template's own catalogue is installed with InstallTranslation.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    /// Installs the catalogue's translation for the first of the locale's user-interface languages
    /// that has one, from DIRECTORY/CATALOGUE_LANGUAGE.qm (":/i18n", where qt_add_translations
    /// puts a target's catalogues, unless given). Texts are written in English, so a language list
    /// that reaches English first installs nothing. Works in any application, and returns
    /// whether a translation was installed.
    static bool InstallTranslation(const QString& catalogue,
                                   const QString& directory = QStringLiteral(":/i18n"),
                                   const QLocale& locale = QLocale());

    /// The running application object; none when the application is not a TApplication.
    static TApplication* Instance();

    /// The handler runs once, at the first moment the event loop has nothing left to do after
    /// it was set, and not before the main window, when shown, has had its first frame. Setting
    /// an empty handler unhooks it.
    void setOnIdle(TIdleEvent handler);
    /// The idle handler waiting to run; empty when none.
    const TIdleEvent& OnIdle() const;

    /// The main window: the one that placement, the supporter and the error box refer to.
    QWidget* MainForm() const;
    /// Names the main window; set it right after making it.
    void setMainForm(QWidget* form);
    /// The running application's main window; none outside this application (in a designer).
    static QWidget* MainFormNow();

    /// Shows the standard error box with the error's text; the program goes on afterwards.
    void ShowException(const QString& message);

    /// Returns the button pressed (a QMessageBox::StandardButton).
    int MessageBox(const TMessageBoxRequest& request);
    /// The same for code that may also run inside another program's application, a form
    /// designer's: there no seam exists and a real box is shown.
    static int AskAnyApplication(const TMessageBoxRequest& request);
    /// Answers every message box with `handler` instead of showing it (tests); empty restores
    /// real boxes.
    void setMessageBoxHandler(TMessageBoxHandler handler);

    /// Delivers the event; an error that escapes the receiver is shown by the standard error
    /// box and the program goes on.
    bool notify(QObject* receiver, QEvent* event) override;

    /// Whether the user's last input was a key rather than the pointer. Focus marks follow it: a
    /// window opened or left with a key shows where the focus is, one opened by a hand on the
    /// mouse does not, as the desktop's own windows behave.
    bool KeyboardInUse() const;
    /// KeyboardInUse() of the running application; false outside a TApplication.
    static bool KeyboardInUseNow();

protected:
    /// Runs the idle handler when its moment has come.
    bool event(QEvent* event) override;

private:
    void LoopAboutToBlock();
    bool AwaitingFirstFrame() const;
    void RunIdleHandler();
    static int ShowRealMessageBox(const TMessageBoxRequest& request);

    // What only the application object reads and writes, out of this header so that it can
    // change without rebuilding the programs that create the application.
    const std::unique_ptr<TApplicationPrivate> d;
};
