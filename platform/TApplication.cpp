#include "TApplication.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <QWindow>

#include <exception>

namespace {
const QEvent::Type IdleEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

QString TextOf(const std::exception& error) {
    return QString::fromUtf8(error.what());
}
} // namespace

class TApplicationPrivate {
public:
    TApplication::TIdleEvent FOnIdle;
    bool FIdlePosted = false;
    QPointer<QWidget> FMainForm;
    TApplication::TMessageBoxHandler FMessageBoxHandler;
    bool FKeyboardInUse = false;
};

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), d(std::make_unique<TApplicationPrivate>()) {
    // aboutToBlock is emitted just before the loop waits for new events: nothing is left to do.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &TApplication::LoopAboutToBlock);
    // Before any window exists, so every text is made in the user's language from the start.
    // Qt's own texts (the buttons of message boxes, the menu of a text box) come from Qt's
    // catalogue where it is installed. Each library of the setup controls carries its own texts,
    // so a template built against them gets them without a step of its own; one that links only
    // the controls has no supporter's catalogue, and goes on without it.
    InstallTranslation(QStringLiteral("qtbase"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    InstallTranslation(QStringLiteral("setupctrls"));
    InstallTranslation(QStringLiteral("setupsupport"));
}

bool TApplication::InstallTranslation(const QString& catalogue, const QString& directory,
                                      const QLocale& locale) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    for (const QString& name : locale.uiLanguages()) {
        const QLocale language(name);
        // A user who reads English before any language that has a translation reads the texts
        // as they are written, not in the next language of the list.
        if (language.language() == QLocale::English || language.language() == QLocale::C)
            return false;
        auto translator = std::make_unique<QTranslator>(application);
        if (translator->load(language, catalogue, QStringLiteral("_"), directory))
            return QCoreApplication::installTranslator(translator.release());
    }
    return false;
}

TApplication::~TApplication() = default;

const TApplication::TIdleEvent& TApplication::OnIdle() const {
    return d->FOnIdle;
}

QWidget* TApplication::MainForm() const {
    return d->FMainForm;
}

void TApplication::setMainForm(QWidget* form) {
    d->FMainForm = form;
}

void TApplication::setMessageBoxHandler(TMessageBoxHandler handler) {
    d->FMessageBoxHandler = std::move(handler);
}

bool TApplication::KeyboardInUse() const {
    return d->FKeyboardInUse;
}

TApplication* TApplication::Instance() {
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}

void TApplication::setOnIdle(TIdleEvent handler) {
    d->FOnIdle = std::move(handler);
}

void TApplication::LoopAboutToBlock() {
    if (!d->FOnIdle || d->FIdlePosted || AwaitingFirstFrame())
        return;
    // The handler is not run from inside the dispatcher: posted as an event it goes through
    // notify(), so an error it raises reaches the standard error box like any other.
    d->FIdlePosted = true;
    postEvent(this, new QEvent(IdleEventType));
}

bool TApplication::event(QEvent* event) {
    if (event->type() == IdleEventType) {
        RunIdleHandler();
        return true;
    }
    return QApplication::event(event);
}

bool TApplication::AwaitingFirstFrame() const {
    // The loop also waits while the window system has yet to show the main window: no idle
    // moment, as work done then would hold back the window's first frame. Once it is exposed the
    // loop wakes, paints, and comes here again.
    const QWidget* form = d->FMainForm;
    if (!form || !form->isVisible() || form->isMinimized())
        return false;
    const QWindow* window = form->windowHandle();
    return window && !window->isExposed();
}

void TApplication::RunIdleHandler() {
    d->FIdlePosted = false;
    if (!d->FOnIdle)
        return;
    // Copied, because the handler usually unhooks itself while it runs.
    TIdleEvent handler = d->FOnIdle;
    d->FOnIdle = nullptr;
    handler(this);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        d->FKeyboardInUse = true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        d->FKeyboardInUse = false;
        break;
    default:
        break;
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(TextOf(error));
    } catch (...) {
        ShowException(tr("Unknown error"));
    }
    return false;
}

QWidget* TApplication::MainFormNow() {
    const TApplication* application = Instance();
    return application ? application->MainForm() : nullptr;
}

bool TApplication::KeyboardInUseNow() {
    const TApplication* application = Instance();
    return application && application->KeyboardInUse();
}

void TApplication::ShowException(const QString& message) {
    TMessageBoxRequest request;
    request.Text = message;
    request.Caption = applicationDisplayName();
    request.Icon = QMessageBox::Critical;
    request.Buttons = QMessageBox::Ok;
    MessageBox(request);
}

int TApplication::MessageBox(const TMessageBoxRequest& request) {
    if (d->FMessageBoxHandler)
        return d->FMessageBoxHandler(request);
    return ShowRealMessageBox(request);
}

int TApplication::AskAnyApplication(const TMessageBoxRequest& request) {
    if (TApplication* application = Instance())
        return application->MessageBox(request);
    return ShowRealMessageBox(request);
}

int TApplication::ShowRealMessageBox(const TMessageBoxRequest& request) {
    // Over the main window, the box opens centred on it and on its monitor, where the user looks.
    QWidget* mainForm = MainFormNow();
    QMessageBox box(request.Icon, request.Caption, request.Text, request.Buttons,
                    mainForm && mainForm->isVisible() ? mainForm : nullptr);
    if (request.DefaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.DefaultButton);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return box.exec();
}
