#pragma once

#include "setupctrls_export.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// What the captions inside one parent were last fitted to: each caption's text, font and width.
// Fitting measures every caption's text, which is as costly as laying it out; moving the parent
// into another window of the same font changes none of what was measured, so the fit is not
// repeated then. Kept as a child of the parent, and freed with it.
class SETUPCTRLS_TESTS_EXPORT TFittedCaptions : public QObject {
    Q_OBJECT

public:
    // The record of parent, made at the first asking.
    static TFittedCaptions* Of(QWidget* parent);

    // Whether the captions stand as they were when last remembered.
    bool Unchanged(const QList<QWidget*>& captions) const;
    void Remember(const QList<QWidget*>& captions);

private:
    explicit TFittedCaptions(QWidget* parent);

    struct TFitted {
        QPointer<QWidget> Control;
        QString Text;
        QFont Font;
        int Width = 0;
        bool operator==(const TFitted&) const = default;
    };
    static TFitted FittedOf(QWidget* control);

    QList<TFitted> FFitted;
    bool FRemembered = false;
};
