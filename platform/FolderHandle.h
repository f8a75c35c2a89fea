#pragma once

#include <QString>

// A folder held by its descriptor: what lies in it is looked at and renamed
// by name, relative to the descriptor, never through a path walked again,
// and a link standing at a name looked up is judged itself, never followed.
// A rename never replaces what is there.
class FolderHandle
{
public:
    enum class Entry { Missing, File, Link, Other };
    enum class Rename { Done, Taken, Gone, Unsupported, Failed };

    FolderHandle() = default;
    ~FolderHandle();
    FolderHandle(FolderHandle &&other) noexcept;
    FolderHandle &operator=(FolderHandle &&other) noexcept;
    FolderHandle(const FolderHandle &) = delete;
    FolderHandle &operator=(const FolderHandle &) = delete;

    // The folder path names now, the links on its way followed, and its last
    // one too when followLast; not open when it is no folder, or a link not
    // followed.
    static FolderHandle open(const QString &path, bool followLast = true);

    bool isOpen() const { return m_fd >= 0; }
    Entry entry(const QString &name) const;
    // Renames from to to, both inside this folder. Taken: to is there and
    // stays; Gone: from is not there; Unsupported: the file system cannot
    // rename without replacing.
    Rename renameNoReplace(const QString &from, const QString &to) const;

private:
    explicit FolderHandle(int fd)
        : m_fd(fd)
    {
    }

    int m_fd = -1;
};
