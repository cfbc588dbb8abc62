#pragma once

#include "setupctrls_export.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>

// Far above any board photograph (16384 x 4096), far below what would exhaust memory: 256 MB as
// RGB32.
inline constexpr std::uint64_t MaxJpegPixels = std::uint64_t{64} * 1024 * 1024;

// Decodes a JPEG stream into a Format_RGB32 image by calling libjpeg directly. A corrupt or
// truncated stream, or one declaring more than MaxJpegPixels, raises ESetupError naming the fault;
// libjpeg never aborts the process.
SETUPCTRLS_TESTS_EXPORT QImage DecodeJpeg(const QByteArray& data);
