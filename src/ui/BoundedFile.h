// Reading a file the user named (a source, a test suite) whole, without
// ever waiting on a pipe or a device and without reading more than such a
// file may hold: anything but a regular file of at most the limit is refused
// with the reason, and nothing is read.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace korvel {

// The largest source or suite the windows read, as the page and the grader.
inline constexpr qint64 kMaxSourceFileBytes = 16 * 1024 * 1024;

struct BoundedFile {
  bool ok = false;
  QByteArray bytes;  // the whole file when ok
  QString reason;    // when not ok: why, translated, without a final period
  bool readFailed = false;  // it was opened, and reading it failed
};

// Reads path, following a symbolic link to what it names as opening the file
// does. Refused: a folder, anything else that is not a regular file (a named
// pipe, a device, a socket), a file larger than limit bytes (also one that
// grows past it while it is read), and a file that cannot be opened or read.
BoundedFile ReadBoundedFile(const QString& path, qint64 limit = kMaxSourceFileBytes);

}  // namespace korvel
