#pragma once
#include <QString>
#include <QStringList>

// The names (without folder) of the files of a folder that match a mask, such as
// "<work folder>/*.xls", for the file lists of the import screens. Only files are listed (hidden ones
// too; never folders), in the order the file system gives them. The mask follows the habits of the
// workstations the users came from: letter case is ignored; "*" is any run of characters and "?" any
// one character; an extension of exactly three letters also takes longer extensions that begin with
// them ("*.xls" lists .xls and .xlsx files); a final ".*" also takes names without an extension
// ("*.*" lists every file). Empty when nothing matches or the folder does not exist.
QStringList ListaPlanilhas(const QString& mascara);
