/*
 * Lets the user set where saw programs are written and whether the margins count, as the common
 * part of the saw settings dialogs. The constructor builds the controls and the starting folder; a
 * show by the program runs FormShow, which copies outputFolder to the label and then lets the
 * derived dialog fill in its own controls through ShowValues. Browsing changes outputFolder, and
 * OK tests it before the dialog closes.
 */
#include "Tsawconfigdlg.h"

#include "Class_tlumaczenie.h"
#include "FileDialog.h"
#include "Messages.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The static is built at the first call and shared by all dialogs of this class. It starts empty,
// which makes BrowseBtnClick use the Qt folder dialog.
TSawConfigDlg::TFolderPicker& folderPicker() {
    static TSawConfigDlg::TFolderPicker picker;
    return picker;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(75, 25);
    return button;
}

} // namespace

TSawConfigDlg::TSawConfigDlg(const QString& sawName, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Konfiguracja piły"));
    outputFolder = QDir::currentPath();

    GroupBox2 = new QGroupBox(this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    MarginsCheck = new QCheckBox(QStringLiteral("Uwzględnienie marginesow"), GroupBox2);
    MarginsCheck->setObjectName(QStringLiteral("MarginsCheck"));
    DirBox = new QGroupBox(QStringLiteral(" Katalog "), this);
    DirBox->setObjectName(QStringLiteral("DirBox"));
    DirLabel = new QLabel(DirBox);
    DirLabel->setObjectName(QStringLiteral("DirLabel"));
    DirLabel->setMinimumWidth(200);
    BrowseBtn = new QPushButton(QStringLiteral("Przeglądaj..."), DirBox);
    BrowseBtn->setObjectName(QStringLiteral("BrowseBtn"));
    BrowseBtn->setFixedSize(82, 23);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    OkBtn = makeButton(Panel1, "OkBtn", QStringLiteral("OK"));
    OkBtn->setDefault(true);
    CancelBtn = makeButton(Panel1, "CancelBtn", QStringLiteral("Anuluj"));

    auto* options = new QVBoxLayout(GroupBox2);
    options->addWidget(MarginsCheck);
    auto* folder = new QHBoxLayout(DirBox);
    folder->addWidget(DirLabel, 1);
    folder->addWidget(BrowseBtn);
    auto* buttons = new QHBoxLayout(Panel1);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(GroupBox2, 1);
    layout->addWidget(DirBox);
    layout->addWidget(Panel1);

    // Without a translator the Polish captions set above stay, and sawName does not appear in the
    // title.
    if (TLUM) {
        setWindowTitle(UserText(508) + QStringLiteral(" ") + sawName);
        MarginsCheck->setText(QStringLiteral(" ") + UserText(509));
        DirBox->setTitle(QStringLiteral(" ") + UserText(511) + QStringLiteral(" "));
        BrowseBtn->setText(UserText(512));
        CancelBtn->setText(UserText(135));
    }

    connect(BrowseBtn, &QPushButton::clicked, this, &TSawConfigDlg::BrowseBtnClick);
    connect(OkBtn, &QPushButton::clicked, this, &TSawConfigDlg::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TSawConfigDlg::SetFolderPicker(TFolderPicker picker) {
    folderPicker() = std::move(picker);
}

void TSawConfigDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; they must not reset what the user has entered.
    if (!event->spontaneous()) FormShow();
}

void TSawConfigDlg::FormShow() {
    DirLabel->setText(outputFolder);
    ShowValues();
}

void TSawConfigDlg::BrowseBtnClick() {
    const QString folder =
        folderPicker()
            ? folderPicker()(this)
            : QFileDialog::getExistingDirectory(this, QString(), FileDialogs::StartFolder({}, outputFolder));
    // An empty path means the choice was cancelled, so the last folder stays. A chosen folder is
    // stored at once and does not wait for OK.
    if (folder.isEmpty()) return;
    outputFolder = folder;
    DirLabel->setText(outputFolder);
}

void TSawConfigDlg::OkBtnClick() {
    // isDir is false for a missing path and also for a plain file. The dialog then closes with
    // mrAbort, so the caller can tell this case from mrOk.
    if (!QFileInfo(outputFolder).isDir()) {
        Messages::show(
            {QStringLiteral("Katalog nie istnieje"), UserText(3), Messages::Icon::Error, Messages::Ok}, this);
        done(Messages::mrAbort);
        return;
    }
    done(Messages::mrOk);
}
