#pragma once

#include <cstdint>
#include <functional>

class QPlainTextEdit;
class QPushButton;
class QWidget;

/// \file
/// One display of a calibration run.

/// One display taking part in a calibration run of TSetupSupporter.
///
/// Each reference reads the variable that holds the control (for instance a member of the
/// template's main window) at every use, not the control once: an entry may be registered before
/// its variables are set, and a variable that later holds another control moves the entry with
/// it. A reference that yields no control when it is used is an error of that calibration step.
/// Register entries with TSetupSupporter::AddCalibEntry(), usually made by FromVariables().
struct TCalibEntry {
    /// Line N of this display shows channel N. Required.
    std::function<QPlainTextEdit*()> DisplayRef;
    /// The run button; given its start caption and handler back when a run stops. Required.
    std::function<QPushButton*()> ButtonRef;
    /// A control hidden at every calibration step (for instance a hint shown while no run is
    /// on). Optional: an entry without one hides nothing.
    std::function<QWidget*()> HideRef;
    /// The template's own value; the run never reads it.
    std::int32_t Tag = 0;

    /// The usual form: the addresses of the variables that hold the controls. A variable may hold
    /// any subclass (a QLabel* for the control to hide); it must outlive the entry.
    template <typename Display, typename Button, typename Hide>
    static TCalibEntry FromVariables(Display* const* display, Button* const* button,
                                     Hide* const* hide, std::int32_t tag = 0) {
        TCalibEntry entry = FromVariables(display, button);
        entry.HideRef = [hide]() -> QWidget* { return *hide; };
        entry.Tag = tag;
        return entry;
    }

    /// An entry of a display and a button only, which hides nothing at a step.
    template <typename Display, typename Button>
    static TCalibEntry FromVariables(Display* const* display, Button* const* button) {
        TCalibEntry entry;
        entry.DisplayRef = [display]() -> QPlainTextEdit* { return *display; };
        entry.ButtonRef = [button]() -> QPushButton* { return *button; };
        return entry;
    }
};
