#include "ui/DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef KORVEL_INSTALL_DATADIR
#define KORVEL_INSTALL_DATADIR ""
#endif

namespace korvel {

QStringList DataDirectories(const QString& kind) {
  const QString programDir = QCoreApplication::applicationDirPath();
  QStringList directories{programDir, QDir(programDir).filePath(kind)};
  // Relative to the program first, so a package or a copied install tree
  // works wherever its prefix is.
  directories.append(QDir::cleanPath(programDir + QStringLiteral("/../share/korvel/") + kind));
  const QString configured = QString::fromUtf8(KORVEL_INSTALL_DATADIR);
  if (!configured.isEmpty()) directories.append(QDir::cleanPath(configured + QLatin1Char('/') + kind));
  directories.removeDuplicates();
  return directories;
}

QString FindDataFile(const QString& kind, const QString& name) {
  for (const QString& directory : DataDirectories(kind)) {
    const QString path = QDir(directory).filePath(name);
    if (QFileInfo(path).isFile()) return path;
  }
  return {};
}

}  // namespace korvel
