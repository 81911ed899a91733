#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for a project name. Each caller sets the caption and the edit's text
// before it shows the dialog.
class TProjectNameDialog : public QDialog {
    Q_OBJECT
public:
    explicit TProjectNameDialog(QWidget* owner = nullptr);

    QLabel* ProjectNameLabel = nullptr;
    QLineEdit* ProjectNameEdit = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
};

extern TProjectNameDialog* ProjectNameDialog;
