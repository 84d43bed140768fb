#pragma once
// Folders in which writes fail for whoever runs the tests. CI runs as root, whom permissions do
// not stop, so for root the folder is a tiny tmpfs mounted for the test (and filled up where
// writes must fail at once); for other users read-only permissions do it. When neither can be
// had, the test says so with skip_marker in its skip message, which CTest reports as skipped.
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <memory>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace qiv::test {

inline constexpr const char* skip_marker = "needs a small file system";

// A tmpfs of the given size mounted on an existing folder for the object's lifetime; with
// inodes, it holds at most that many files and folders, its own root included.
class SmallFileSystem {
public:
    SmallFileSystem(const QString& folder, qint64 bytes, qint64 inodes = 0) : m_folder(folder)
    {
#ifdef Q_OS_LINUX
        QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
        if (inodes > 0)
            options += ",nr_inodes=" + QByteArray::number(inodes);
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData()) == 0)
            m_mounted = true;
        else
            m_why = QString::fromLocal8Bit(std::strerror(errno));
#else
        Q_UNUSED(bytes);
        m_why = QStringLiteral("no tmpfs on this system");
#endif
    }
    ~SmallFileSystem()
    {
#ifdef Q_OS_LINUX
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
#endif
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return m_mounted; }
    // The files and folders it holds now, its root included.
    qint64 inodes_used() const
    {
#ifdef Q_OS_LINUX
        struct statvfs st;
        if (::statvfs(QFile::encodeName(m_folder).constData(), &st) == 0)
            return qint64(st.f_files - st.f_ffree);
#endif
        return -1;
    }
    QString why() const { return QStringLiteral("%1 (%2)").arg(QLatin1String(skip_marker), m_why); }

    // Writes a filler file until the file system is full, to the last byte.
    bool fill()
    {
        QFile filler(m_folder + QStringLiteral("/.filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        while (filler.write("x", 1) == 1) {
        }
        filler.close();
        QFile probe(m_folder + QStringLiteral("/.probe"));
        const bool full = !probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || probe.write("x", 1) != 1;
        probe.close();
        probe.remove();
        return full;
    }

private:
    QString m_folder;
    bool m_mounted = false;
    QString m_why;
};

// A folder (made when missing) whose content can be read but into which nothing more can be
// written: read-only for a normal user, a full tmpfs for root. Files put there with put() before
// lock() stay readable. ready() false (and why()) when it could not be had.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const QString& folder) : m_folder(folder)
    {
        QDir().mkpath(folder);
#ifdef Q_OS_LINUX
        m_root = ::geteuid() == 0;
#endif
        if (m_root)
            m_fs = std::make_unique<SmallFileSystem>(folder, 256 * 1024);
    }
    ~UnwritableFolder() { unlock(); }

    bool ready() const { return !m_root || (m_fs && m_fs->mounted()); }
    QString why() const { return m_fs ? m_fs->why() : QString::fromLatin1(skip_marker); }
    QString path() const { return m_folder; }

    // From now on writes fail; false when that could not be brought about.
    bool lock()
    {
        if (m_root)
            return m_fs && m_fs->mounted() && m_fs->fill();
        m_locked = QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
        QFile probe(m_folder + QStringLiteral("/.probe"));
        const bool refused = !probe.open(QIODevice::WriteOnly);
        probe.close();
        probe.remove();
        return m_locked && refused;
    }
    void unlock()
    {
        if (m_locked)
            QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_locked = false;
    }

private:
    QString m_folder;
    bool m_root = false;
    bool m_locked = false;
    std::unique_ptr<SmallFileSystem> m_fs;
};

}  // namespace qiv::test
