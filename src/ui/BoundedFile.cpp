#include "ui/BoundedFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace korvel {

namespace {

QString Folder() { return QCoreApplication::translate("korvel::BoundedFile", "It is a folder"); }

QString NotRegular() { return QCoreApplication::translate("korvel::BoundedFile", "It is not a regular file"); }

QString TooLarge(qint64 limit) {
  return QCoreApplication::translate("korvel::BoundedFile", "It is larger than %1 MB").arg(limit / (1024 * 1024));
}

// Reads the opened file to its end, stopping as soon as it holds more than
// limit bytes.
BoundedFile ReadToEnd(QFile& file, qint64 expectedSize, qint64 limit) {
  BoundedFile result;
  result.bytes.reserve(static_cast<qsizetype>(qBound<qint64>(0, expectedSize, limit)));
  char buffer[64 * 1024];
  for (;;) {
    const qint64 count = file.read(buffer, sizeof buffer);
    if (count < 0) {
      result.bytes.clear();
      result.reason = file.errorString();
      result.readFailed = true;
      return result;
    }
    if (count == 0) break;
    if (result.bytes.size() + count > limit) {
      result.bytes.clear();
      result.reason = TooLarge(limit);
      return result;
    }
    result.bytes.append(buffer, static_cast<qsizetype>(count));
  }
  result.ok = true;
  return result;
}

}  // namespace

BoundedFile ReadBoundedFile(const QString& path, qint64 limit) {
  BoundedFile result;
#ifdef Q_OS_UNIX
  // Opened without waiting (a named pipe with no writer would block the
  // opening for good), then judged by what was opened, so nothing can be
  // put in its place between the look and the read.
  const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    result.reason = qt_error_string(errno);
    return result;
  }
  struct stat info {};
  if (::fstat(descriptor, &info) != 0) {
    result.reason = qt_error_string(errno);
  } else if (S_ISDIR(info.st_mode)) {
    result.reason = Folder();
  } else if (!S_ISREG(info.st_mode)) {
    result.reason = NotRegular();
  } else if (info.st_size > limit) {
    result.reason = TooLarge(limit);
  }
  if (!result.reason.isEmpty()) {
    ::close(descriptor);
    return result;
  }
  // A regular file: ordinary reads from here on.
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags != -1) ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
  QFile file;
  if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(descriptor);
    result.reason = file.errorString();
    return result;
  }
  return ReadToEnd(file, info.st_size, limit);
#else
  const QFileInfo info(path);
  if (info.isDir()) {
    result.reason = Folder();
    return result;
  }
  if (info.exists() && !info.isFile()) {
    result.reason = NotRegular();
    return result;
  }
  if (info.size() > limit) {
    result.reason = TooLarge(limit);
    return result;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    result.reason = file.errorString();
    return result;
  }
  return ReadToEnd(file, info.size(), limit);
#endif
}

}  // namespace korvel
