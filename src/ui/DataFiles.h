// Where the program finds the files that come with it (translations, the
// bundled pages): beside the program in a build tree, or under
// share/korvel/ once installed.
#pragma once

#include <QString>
#include <QStringList>

namespace korvel {

// The folders searched for files of one kind ("translations", "pages"), most
// likely first: the program's own folder and its subfolder of that kind (a
// build tree), then <prefix>/share/korvel/<kind> relative to the program and
// the data folder the build was configured to install to.
QStringList DataDirectories(const QString& kind);

// The first existing file of that name in DataDirectories(kind); empty when
// there is none.
QString FindDataFile(const QString& kind, const QString& name);

}  // namespace korvel
