// SmallDisk: a really full disk for tests, a tmpfs of its own mounted for the test's lifetime
// and filled to its last byte when asked.
#pragma once

#include <QString>

// A tmpfs of the given size mounted at a new folder, unmounted when the object goes. The tests
// run as root (the CI machine too); where mounting is refused, Mounted() is false.
class SmallDisk {
  public:
    explicit SmallDisk(QString where, const QString& size = QStringLiteral("2m"));
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const QString& Path() const { return path_; }
    QString File(const QString& name) const { return path_ + QLatin1Char('/') + name; }
    // Writes the file "filler" until not one byte more fits.
    void Fill();

  private:
    QString path_;
    bool mounted_ = false;
};
