#pragma once
#include <QString>
#include <QStringList>

namespace qiv {

// The desktop's file association of the system's file types, on Linux through the XDG data
// folder: a shared-mime-info package for .qiv, .qtp and .qtb, .desktop files that open .qiv with
// Qiv and .qtp with libsmith, the icons of the types, and empty templates for the desktop's New
// menu. Files are written only when their content differs from what is there.
struct FileAssociationResult {
    bool ok = true;       // every file is in place with the wanted content
    QStringList written;  // the files that were (re)written, relative to the data folder
};

// $XDG_DATA_HOME, else ~/.local/share.
QString xdg_data_home();

// Registers the types for the programs qiv_program and libsmith_program; icons are taken from
// <program folder>/icons/{project,libproject,qivlib,apk}.png when present, else drawn.
FileAssociationResult register_file_associations(const QString& data_home, const QString& program_folder,
                                                 const QString& qiv_program, const QString& libsmith_program);

// True when the .qiv association opens the given program (the start-up check that re-registers
// the association silently when it names another program).
bool qiv_association_names_program(const QString& data_home, const QString& qiv_program);

// The Exec line value for a program path: quoted as the desktop entry format wants, then %f.
QString desktop_exec_line(const QString& program);

}  // namespace qiv
