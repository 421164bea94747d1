#pragma once

#include "toolkit/app/Form.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <string>

namespace track {
struct TrackPath;
struct TrackPointElement;
struct TrackPointTexts;
}

namespace tk {
class TBindDBGridLink;
class TBindingsList;
class TBindScopeDB;
class TButton;
class TCheckBox;
class TClientDataSet;
class TDataSource;
class TFloatAnimation;
class TFloatField;
class TGrid3D;
class THueTrackBar;
class TLabel;
class TLayer3D;
class TMemo;
class TOpenDialog;
class TPanel;
class TPath;
class TProgressBar;
class TRectangle;
class TSpinBox;
class TStatusBar;
class TStringField;
class TStringGrid;
class TStyleBook;
class TTrackBar;
class TViewport3D;
} // namespace tk

// The viewer's one window. Its components are created from the stored window definition and
// found once by name; its handlers are bound by name from that definition. The handlers live
// in the folder of the part of the program they belong to: app/ (layout, exit, link),
// import/ (the load command and the track point scanner), views/ (line, scene, data views).
class TForm4 : public tk::TForm {
public:
    explicit TForm4(tk::TComponent* owner = nullptr);
    ~TForm4() override;

    [[nodiscard]] QString className() const override { return QStringLiteral("TForm4"); }
    static void registerClass();

    // The components of the stored definition, in declaration order.
    tk::TPath* Path1 = nullptr;
    tk::TOpenDialog* OpenDialog1 = nullptr;
    tk::TViewport3D* Viewport3D1 = nullptr;
    tk::TLayer3D* Layer3D1 = nullptr;
    tk::TFloatAnimation* FloatAnimation1 = nullptr;
    tk::TCheckBox* CheckBox1 = nullptr;
    tk::TFloatAnimation* FloatAnimation2 = nullptr;
    tk::TFloatAnimation* FloatAnimation3 = nullptr;
    tk::TButton* Button4 = nullptr;
    tk::TStyleBook* StyleBook1 = nullptr;
    tk::TTrackBar* tbEscala = nullptr;
    tk::TLabel* lblScala = nullptr;
    tk::THueTrackBar* tbColor = nullptr;
    tk::TLabel* lblColor = nullptr;
    tk::TStatusBar* StatusBar1 = nullptr;
    tk::TPanel* Panel1 = nullptr;
    tk::TLabel* Label1 = nullptr;
    tk::TPanel* Panel2 = nullptr;
    tk::TLabel* lblhttp = nullptr;
    tk::TRectangle* Rectangle1 = nullptr;
    tk::TFloatAnimation* FloatAnimation4 = nullptr;
    tk::TStringGrid* StringGrid1 = nullptr;
    tk::TGrid3D* Grid3D1 = nullptr;
    tk::TCheckBox* chkVerDatos = nullptr;
    tk::TClientDataSet* _ClientDataSet1 = nullptr;
    tk::TDataSource* DataSource2 = nullptr;
    tk::TFloatField* cdslat = nullptr;
    tk::TFloatField* cdslon = nullptr;
    tk::TFloatField* cdsele = nullptr;
    tk::TStringField* cdstime = nullptr;
    tk::TPanel* Panel3 = nullptr;
    tk::TProgressBar* ProgressBar1 = nullptr;
    tk::TLabel* lblNumPuntos = nullptr;
    tk::TBindingsList* BindingsList1 = nullptr;
    tk::TBindScopeDB* BindScopeDB1 = nullptr;
    tk::TBindDBGridLink* DBLinkStringGrid11 = nullptr;
    tk::TBindDBGridLink* BindDBGridLink1 = nullptr;
    tk::TCheckBox* chkVerData = nullptr;
    tk::TMemo* mmData = nullptr;
    tk::TSpinBox* SpinBox1 = nullptr;
    tk::TLabel* Label2 = nullptr;
    tk::TButton* btnSalir = nullptr;

    // Handlers, bound by name; each ignores its sender.
    void CheckBox1Change(tk::TComponent* sender);
    void Button4Click(tk::TComponent* sender);
    void tbEscalaChange(tk::TComponent* sender);
    void tbColorChange(tk::TComponent* sender);
    void lblhttpClick(tk::TComponent* sender);
    void FormResize(tk::TComponent* sender);
    void chkVerDatosChange(tk::TComponent* sender);
    void chkVerDataChange(tk::TComponent* sender);
    void SpinBox1Change(tk::TComponent* sender);
    void FormCreate(tk::TComponent* sender);
    void btnSalirClick(tk::TComponent* sender);

    // Runs the load command with a file handed from outside (the command line, a drop) in
    // place of the dialog's choice: the same reset, reading and display, and the dialog keeps
    // the name as if it had been chosen there. Ignored, like a second press, during a load.
    void openTrackFile(const QString& fileName);

    // The number of track points of the current or last load (read by tests and the probe).
    [[nodiscard]] int pointCount() const { return numPoints; }
    // The last path text handed to the track shape by a load, if any (for the probe).
    [[nodiscard]] const std::optional<std::string>& lastPathText() const { return m_lastPathText; }

private:
    // Picks the lat, lon, ele and time texts out of one track point element into `texts` and
    // appends them to the point table as one record; the caller takes the lat and lon texts
    // from `texts` (whose storage is reused from point to point).
    void AddTrackPoint(const track::TrackPointElement& element, track::TrackPointTexts& texts);

    // The load command's steps (Button4Click): clear what the last track left in the views;
    // ask for a file (or take the handed one); read it and show its track; and, whatever happened, let the point table's
    // bound controls follow it again.
    void resetViews();
    [[nodiscard]] std::optional<QString> chooseTrackFile();
    void loadTrackFile(const QString& fileName);
    // Reads the file's points from the point source for its kind into the path text (and, from
    // a GPX file, its points as they come), counting them in numPoints.
    [[nodiscard]] track::TrackPath readTrackPoints(const QString& fileName);
    void stepProgressAndHandleEvents();
    void showTrack(track::TrackPath path);
    void letBoundControlsCatchUp();
    // Lets files dropped from the desktop load; sets the Ctrl+O and Ctrl+Q shortcuts.
    void takeFileDrops();
    void addShortcuts();

    [[nodiscard]] tk::TNotifyEvent handler(QStringView name);
    void findComponents();

    int numPoints = 0;
    // True while a load reads its points (and so pauses for pending events).
    bool m_loading = false;
    std::optional<std::string> m_lastPathText;
    std::optional<QString> m_handedFile;
};

// The application's main window, set when the window is created.
extern TForm4* Form4;
