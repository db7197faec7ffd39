// The Qt implementations of the platform services that need widgets: message boxes and file
// dialogs. The program installs them at start.
#pragma once

#include "common/platform/PlatformServices.h"

class QtMessageBoxes final : public MessageBoxService {
  public:
    MessageBoxOutcome Show(const MessageBoxRequest& request) override;
};

class QtFileDialogs final : public FileDialogService {
  public:
    QString SaveFileName(const QString& title, const QString& proposedPath, const QString& filter) override;
    QString OpenFileName(const QString& title, const QString& folder, const QString& filter) override;
    QString ExistingFolder(const QString& title, const QString& folder) override;
};

// Installs the services above into the platform registry.
void InstallQtPlatformServices();
