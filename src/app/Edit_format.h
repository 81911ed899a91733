#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class ListaFormatek;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;
class TFrame1;
class TShape;

// Exchange globals of the part dialog: an opener presets them by pressing the
// dialog's buttons and reads them after the dialog has closed. Every new
// dialog resets them.
extern int PartDialogGrain; // 0 none, 1 across, 2 along
extern bool PartDialogEdgeL;
extern bool PartDialogEdgeP;
extern bool PartDialogEdgeG;
extern bool PartDialogEdgeD;

// The part lists the part dialog writes to: the project's, the cabinet's shown
// in the cabinet base window, the parts stock's.
enum class TPartTarget { Project = 0, Cabinet = 1, PartsStock = 2 };

// The fields of the part dialog that its confirmation can refuse, in the order
// the message lists them.
enum class TPartField { Width, Length, Quantity, ScaleWidth, ScaleLength };

// What the part dialog uses of the windows around it: the name dictionaries,
// the default material, the unit choice, and the three part lists it can
// write with their owners' follow-ups. This base keeps its own lists
// and has no target lists, so the dialog also works on its own; the main
// window installs a host over its members.
class TPartDialogHost {
public:
    virtual ~TPartDialogHost();

    virtual QStringList& PartNames() { return PartNamesStore; }
    virtual QStringList& Materials() { return MaterialsStore; }
    virtual QStringList& EdgeKinds() { return EdgeKindsStore; }
    virtual QStringList& EdgeWidths() { return EdgeWidthsStore; }
    virtual QStringList& ScalingGroups() { return ScalingGroupsStore; }
    // Index into the material choices of the default material of new parts.
    virtual int32_t& DefaultMaterialIndex() { return DefaultMaterialStore; }
    // Whether sizes are entered in centimetres; kept between dialogs.
    virtual bool& CentimetreFlag() { return CentimetreStore; }
    // Whether identical parts are merged after each change.
    virtual bool GroupingOn() { return false; }

    // The part list of a target, null when its window is not there.
    virtual ListaFormatek* TargetList(TPartTarget /*target*/) { return nullptr; }
    // The statistics of the last cutting result no longer hold.
    virtual void ClearRunStatistics() {}
    // Name of the cabinet shown in the cabinet base window.
    virtual QString ShownCabinetName() { return QString(); }
    // Follow-ups of the owners after their list has changed.
    virtual void RefreshProjectParts() {}
    virtual void SaveCabinetParts() {}
    virtual void RefreshCabinetLists() {}
    virtual void RefreshPartsStock() {}
    // Adds the edge-band kinds of the project's parts and of the parts stock
    // that the list lacks.
    virtual void CollectEdgeBandKinds(QStringList& /*list*/) {}

protected:
    QStringList PartNamesStore;
    QStringList MaterialsStore;
    QStringList EdgeKindsStore;
    QStringList EdgeWidthsStore;
    QStringList ScalingGroupsStore;
    int32_t DefaultMaterialStore = 0;
    bool CentimetreStore = false;
};

// The host in use; never null (a host of the dialog's own when none is set).
TPartDialogHost* PartDialogHost();
// host stays the caller's; null goes back to the dialog's own host.
void SetPartDialogHost(TPartDialogHost* host);

// The part dialog: one part's name, sizes (millimetres or centimetres),
// quantity, material, grain, edge banding with the kinds of band, and for
// cabinet parts the scaling rules. The opener creates it, presets it, shows
// it modally, reads CloseResult (1 once a part was stored) and NextRequested,
// and destroys it.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* owner = nullptr);
    ~TForm2() override;

    // Index of the part to edit in the target list; -1 adds a new part.
    int EditedPartIndex = -1;
    TPartTarget TargetList = TPartTarget::Project;
    // 2 until a confirmation has stored the part, then 1.
    int CloseResult = 2;
    bool NextRequested = false;
    // Upper bound of the scaling values; 0 for none.
    int ScaleValueLimit = 0;

    // Sizes in whole millimetres, whatever unit the fields show.
    int GetLength() const;
    int GetWidth() const;
    void SetLength(int mm);
    void SetWidth(int mm);
    int GetScaleFrameLength() const;
    int GetScaleFrameWidth() const;
    void SetScaleFrameLength(int value);
    void SetScaleFrameWidth(int value);
    void SetLengthScaleGroup(const QString& text);
    void SetWidthScaleGroup(const QString& text);
    void UpdatePreview();
    QString UnitText() const { return QStringLiteral("mm"); }

    // The confirmation: the fields it refuses (none: the input is valid),
    // and the same as the lines of its message.
    std::vector<TPartField> InvalidFields() const;
    bool ValidateInput() const;
    QStringList ListInvalidFields() const;

    // Handlers.
    void FormCreate();
    void FormShow();
    void SpeedButton10Click();
    void NextButtonClick();
    void RadioButtonDimsClick();
    void Dlugosc_formatkiChange();
    void Szerokosc_formatkiChange();
    void Ilosc_formatekChange();
    void UpDown1UpClick();
    void UpDown1DownClick();
    void SpeedButton14Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton9Click();
    void SpeedButton8Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton7Click();
    void SpeedButton6Click();
    void Rodzaj_okleinyEndEdit(QComboBox* sender);
    void Edytuj_slownik_nfClick();
    void Edytuj_slownik_tfClick();
    void Edytuj_slownik_roClick(QToolButton* sender);
    void SpeedButton12Click();
    void Frame11Panel2Click();

    // Controls.
    QWidget* Panel1 = nullptr;
    TFrame1* Frame11 = nullptr;
    QWidget* Panel9 = nullptr;
    QLabel* Label7 = nullptr;
    QComboBox* Nazwa_formatki = nullptr;
    QToolButton* Edytuj_slownik_nf = nullptr;
    QWidget* Panel10 = nullptr;
    QRadioButton* RadioButtonDimsMm = nullptr;
    QRadioButton* RadioButtonDimsCm = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Dlugosc_formatki = nullptr;
    QToolButton* SpeedButton14 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Szerokosc_formatki = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Ilosc_formatek = nullptr;
    QToolButton* UpDown1Up = nullptr;
    QToolButton* UpDown1Down = nullptr;
    QWidget* ColorPanel = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* Typ_formatki = nullptr;
    QToolButton* Edytuj_slownik_tf = nullptr;
    QWidget* Panel6 = nullptr;
    QLabel* Label2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QWidget* Panel17 = nullptr;
    QToolButton* SpeedButton12 = nullptr;
    QWidget* Panel5 = nullptr;
    QLabel* Panel8 = nullptr;
    QLabel* Panel12 = nullptr;
    QLabel* Panel13 = nullptr;
    QLabel* Label12 = nullptr;
    QWidget* Panel14 = nullptr;
    TShape* BackShape = nullptr;
    QWidget* PaintBox1 = nullptr;
    TShape* Struktura_shape = nullptr;
    TShape* Okleina_gshape = nullptr;
    TShape* Okleina_dshape = nullptr;
    TShape* Okleina_lshape = nullptr;
    TShape* Okleina_pshape = nullptr;
    QLabel* Label8 = nullptr;
    QWidget* Panel4 = nullptr;
    QLabel* Panel11 = nullptr;
    QToolButton* SpeedButton9 = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* Rodzaj_okleinyL = nullptr;
    QToolButton* SpeedButton13 = nullptr;
    QToolButton* SpeedButton8 = nullptr;
    QLabel* Label9 = nullptr;
    QComboBox* Rodzaj_okleinyP = nullptr;
    QToolButton* SpeedButton10 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QLabel* Label10 = nullptr;
    QComboBox* Rodzaj_okleinyG = nullptr;
    QToolButton* Edytuj_slownik_ro = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QLabel* Label13 = nullptr;
    QComboBox* Rodzaj_okleinyD = nullptr;
    QToolButton* SpeedButton11 = nullptr;
    QLineEdit* EditSzerokoscL = nullptr;
    QLineEdit* EditSzerokoscP = nullptr;
    QLineEdit* EditSzerokoscG = nullptr;
    QLineEdit* EditSzerokoscD = nullptr;
    QWidget* Panel18 = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QWidget* BottomPanel = nullptr;
    QPushButton* NextButton = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void ApplyCaptions();
    void ConnectControls();
    void SetSizeCaptions();
    // The entry rules of a size or quantity field.
    void CorrectEntry(QLineEdit* edit, bool decimalAllowed);
    void ToggleEdge(bool& flag, QToolButton* button, TShape* mark);
    void StorePart();
    void CatchUpOwner();
    QString EdgeKindsText() const;
    QWidget* PreviewBox = nullptr;
};

// The dialog while it exists; null otherwise.
extern TForm2* Form2;
