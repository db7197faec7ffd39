// SmallDisk: a really full disk for tests, a tmpfs of its own mounted for the test's lifetime
// and filled to its last byte, or to its last file, when asked.
#pragma once

#include <QString>

// A tmpfs of the given size mounted at a new folder, unmounted when the object goes. The tests
// run as root (the CI machine too); where mounting is refused, Mounted() is false.
class SmallDisk {
  public:
    // inodes: how many files and folders the file system takes (0: tmpfs's own default).
    explicit SmallDisk(QString where, const QString& size = QStringLiteral("2m"), int inodes = 0);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const QString& Path() const { return path_; }
    QString File(const QString& name) const { return path_ + QLatin1Char('/') + name; }
    // Writes the file "filler" until not one byte more fits, then gives back `room` bytes.
    void Fill(qint64 room = 0);
    // Makes empty files in the folder "inodes" until the file system takes no more.
    void UseUpInodes();

  private:
    QString path_;
    bool mounted_ = false;
};
