#pragma once

#include "setupctrls_export.h"

/// \file
/// A desktop launcher or a service manager may start the program with its standard streams closed,
/// or with standard error a pipe that nobody reads. Both calls belong at the very start of main,
/// before anything opens a descriptor or writes a message.

/// Gives each closed standard descriptor (input, output, error) the null device. A closed one is
/// the lowest free number, so the next file or connection opened would take it: the X server's
/// connection taking descriptor 2 received every warning meant for standard error, and the program
/// then waited forever for a reply to the garbled request.
SETUPCTRLS_EXPORT void OpenClosedStandardStreams();

/// A write to a pipe whose reader has gone then fails instead of ending the program. The program
/// checks no write to its standard streams; nobody reading its messages is no reason to end it.
SETUPCTRLS_EXPORT void IgnoreBrokenPipes();
