#pragma once

#include <QByteArray>
#include <QImage>

// Decodes a JPEG stream into a Format_RGB32 image by calling libjpeg directly. A corrupt or
// truncated stream raises ESetupError naming the fault; libjpeg never aborts the process.
QImage DecodeJpeg(const QByteArray& data);
