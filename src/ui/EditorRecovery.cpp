#include "ui/EditorRecovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextDocument>
#include <QUuid>
#include <algorithm>

#include "ui/BoundedFile.h"
#include "ui/EditorWindow.h"
#include "ui/ErrorBox.h"
#include "ui/SourceEdit.h"

namespace korvel {

namespace {

constexpr int kDelayMilliseconds = 3000;
// A copy holds the editor's text as JSON, which may be a few times longer
// than the source it came from.
constexpr qint64 kMaxCopyBytes = 4 * kMaxSourceFileBytes;
const QString kCopySuffix = QStringLiteral(".recovery.json");
const QString kLockSuffix = QStringLiteral(".lock");

QString& Folder() {
  static QString folder;
  return folder;
}

const char* EncodingName(SourceEncoding encoding) {
  switch (encoding) {
    case SourceEncoding::Windows1254:
      return "windows-1254";
    case SourceEncoding::Utf8:
      return "utf-8";
    case SourceEncoding::Utf8WithBom:
      return "utf-8-bom";
  }
  return "windows-1254";
}

SourceEncoding EncodingNamed(const QString& name) {
  for (SourceEncoding encoding : {SourceEncoding::Utf8, SourceEncoding::Utf8WithBom})
    if (name == QLatin1String(EncodingName(encoding))) return encoding;
  return SourceEncoding::Windows1254;
}

// Waits for nobody: a lock held by a running editor is simply not taken.
// Without an age limit only the death of its holder frees a lock.
std::unique_ptr<QLockFile> TryLock(const QString& path) {
  auto lock = std::make_unique<QLockFile>(path);
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) return nullptr;
  return lock;
}

}  // namespace

void SetRecoveryFolder(const QString& folder) { Folder() = folder; }

QString RecoveryFolder() { return Folder(); }

QString DefaultRecoveryFolder() {
  const QString given = qEnvironmentVariable("KORVEL_RECOVERY");
  if (!given.isEmpty()) return given;
  QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (folder.isEmpty()) folder = QDir::homePath() + QStringLiteral("/.local/share/Korvel");
  return QDir(folder).filePath(QStringLiteral("recovery"));
}

EditorRecovery::EditorRecovery(EditorWindow* editor)
    : QObject(editor), editor_(editor), id_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
  setObjectName(QStringLiteral("recovery"));
  delay_.setSingleShot(true);
  delay_.setInterval(kDelayMilliseconds);
  connect(&delay_, &QTimer::timeout, this, &EditorRecovery::KeepNow);
  QTextDocument* document = editor_->sourceEdit_->document();
  // Every change starts the wait again, so the copy is written once the
  // typing pauses.
  connect(document, &QTextDocument::contentsChanged, this, [this, document] {
    if (document->isModified()) delay_.start();
  });
}

void EditorRecovery::FollowModified(bool modified) {
  if (modified) {
    delay_.start();
  } else {
    // Saved, reloaded or thrown away: the copy has nothing left to keep.
    delay_.stop();
    RemoveOwn();
  }
}

// The copy stays: only End() says that the program ended cleanly. The lock
// goes, so the next start may offer the copy.
EditorRecovery::~EditorRecovery() = default;

QString EditorRecovery::CopyPath() const {
  return Folder().isEmpty() ? QString() : QDir(Folder()).filePath(id_ + kCopySuffix);
}

void EditorRecovery::KeepNow() {
  delay_.stop();
  const QString path = CopyPath();
  if (path.isEmpty()) return;
  if (!editor_->IsModified()) {
    RemoveOwn();
    return;
  }
  if (!QFileInfo::exists(Folder())) {
    // Only its owner may read the student's unsaved text.
    if (QDir().mkpath(Folder()))
      QFile::setPermissions(Folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  if (!lock_) lock_ = TryLock(QDir(Folder()).filePath(id_ + kLockSuffix));
  Write(path);
}

bool EditorRecovery::Write(const QString& path) {
  QJsonObject copy;
  copy.insert(QStringLiteral("file"), editor_->FileName());
  copy.insert(QStringLiteral("kept"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
  copy.insert(QStringLiteral("encoding"), QLatin1String(EncodingName(editor_->encoding_)));
  copy.insert(QStringLiteral("text"), editor_->sourceEdit_->toPlainText());
  const QByteArray bytes = QJsonDocument(copy).toJson(QJsonDocument::Compact);

  // Written whole or not at all: a crash while writing keeps the previous copy.
  QSaveFile file(path);
  bool ok = file.open(QIODevice::WriteOnly);
  if (ok) ok = file.write(bytes) == bytes.size();
  if (ok) ok = file.commit();
  if (ok) return true;
  const QString reason = file.errorString();
  file.cancelWriting();
  // Said once a run: the editor works on, it just keeps no copy.
  if (!failureReported_) {
    failureReported_ = true;
    ShowErrorBox(editor_, tr("Unsaved text cannot be kept for recovery in \"%1\". %2")
                              .arg(QDir::toNativeSeparators(Folder()), reason));
  }
  return false;
}

void EditorRecovery::RemoveOwn() {
  const QString path = CopyPath();
  if (!path.isEmpty()) QFile::remove(path);
}

void EditorRecovery::End() {
  delay_.stop();
  RemoveOwn();
  lock_.reset();
}

std::vector<EditorRecovery::LeftCopy> EditorRecovery::LeftBehind() const {
  std::vector<LeftCopy> copies;
  if (Folder().isEmpty()) return copies;
  const QDir folder(Folder());
  for (const QString& name : folder.entryList({QStringLiteral("*") + kCopySuffix}, QDir::Files)) {
    const QString path = folder.filePath(name);
    if (path == CopyPath()) continue;
    const QString base = path.chopped(kCopySuffix.size());
    std::shared_ptr<QLockFile> lock = TryLock(base + kLockSuffix);
    if (!lock) continue;  // its editor is running
    const BoundedFile file = ReadBoundedFile(path, kMaxCopyBytes);
    const QJsonObject object = file.ok ? QJsonDocument::fromJson(file.bytes).object() : QJsonObject();
    // A copy that cannot be read is left alone for whoever wants to look at it.
    if (!object.value(QStringLiteral("text")).isString()) continue;
    LeftCopy copy;
    copy.path = path;
    copy.fileName = object.value(QStringLiteral("file")).toString();
    copy.kept = QDateTime::fromString(object.value(QStringLiteral("kept")).toString(), Qt::ISODateWithMs);
    if (!copy.kept.isValid()) copy.kept = QFileInfo(path).lastModified();
    copy.text = object.value(QStringLiteral("text")).toString();
    copy.encoding = EncodingNamed(object.value(QStringLiteral("encoding")).toString());
    copy.lock = std::move(lock);
    copies.push_back(std::move(copy));
  }
  // Locks of editors that ended without a copy (a crash after saving) go.
  for (const QString& name : folder.entryList({QStringLiteral("*") + kLockSuffix}, QDir::Files)) {
    const QString base = folder.filePath(name).chopped(kLockSuffix.size());
    if (!QFileInfo::exists(base + kCopySuffix)) TryLock(folder.filePath(name));
  }
  std::sort(copies.begin(), copies.end(), [](const LeftCopy& a, const LeftCopy& b) { return a.kept > b.kept; });
  return copies;
}

void EditorRecovery::Remove(LeftCopy& copy) {
  QFile::remove(copy.path);
  copy.lock.reset();
}

}  // namespace korvel
