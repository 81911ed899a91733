#pragma once

// The window of the folders under which the kitchen product's cabinet bases
// are searched; it also serves the choice of the user's own cabinet base.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QGroupBox;
class QListWidget;
class QPushButton;

class TForm13 : public QDialog {
    Q_OBJECT
public:
    TForm13();

    // Lists the base root folders of the kitchen data module, marking the
    // maker's installation and document folders as defaults.
    void LoadPaths();

    // The user-base choice: lists the folders of the user bases, lets the
    // user pick one and gives the folder list back afterwards.
    void ChooseUserBase();

    void Button3Click();
    void Button4Click();

    // The folder browser; tests answer it. Empty when the user cancels.
    static std::function<QString(QWidget* owner, const QString& title)> BrowseForFolder;

    // Set by the order import window while it exists: the user-base folder
    // changed; the bases were rescanned after the folder list changed (with
    // the order sources from before the rescan).
    std::function<void(const QString& userBaseFolder)> UserBaseChanged;
    std::function<void(const QStringList& sourcesBefore)> BasesRescanned;

    QGroupBox* GroupBox1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button1 = nullptr;

    // The folder entries while the window shows user bases, and the user
    // bases it showed last.
    QStringList SavedFolders;
    QStringList LastUserBases;

    // Entries that are default folders carry this mark and cannot be removed.
    static const QString DefaultMark;

    QStringList Entries() const;

protected:
    // Every way of closing (OK, the close button, Escape, the title bar's
    // close box) applies the list.
    void done(int result) override;

private:
    void FormClose();
    void AddSorted(const QString& entry);
    bool ListHolds(const QString& entry) const;
    void SetUserBase(const QString& folder);
    bool ChoiceMode() const;
};

extern TForm13* Form13;
