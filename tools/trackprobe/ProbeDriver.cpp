/*
 * Turns each command-line action into input on the window and reports the resulting state as JSON.
 * run() matches the action's text branch by branch; pointer and key actions go through the harness
 * driver, while slider and spin box values are set on the control itself. Answers for the file
 * dialog are left with the answerer before the click that needs them, and the messages it has
 * gathered come out in dump(). Actions build on each other, so a dump shows what the earlier ones
 * left behind.
 */
#include "ProbeDriver.h"

#include "ProbeJson.h"
#include "app/MainWindow.h"
#include "toolkit/app/Application.h"
#include "toolkit/app/WindowHost.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/CheckBox.h"
#include "toolkit/controls/HueTrackBar.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/ProgressBar.h"
#include "toolkit/controls/TrackBar.h"
#include "toolkit/data/ClientDataSet.h"
#include "toolkit/data/Field.h"
#include "toolkit/edits/Memo.h"
#include "toolkit/edits/SpinBox.h"
#include "toolkit/grid/StringColumn.h"
#include "toolkit/grid/StringGrid.h"
#include "toolkit/rtl/SystemCodePage.h"
#include "toolkit/scene3d/Layer3D.h"
#include "toolkit/shapes/Path.h"
#include "tools/harness/WindowDriver.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>

namespace {

// Eight hex digits padded with zeros, alpha first: 0xFF00FF00 becomes #FF00FF00. The upper-casing
// is needed because arg() writes hex letters in lower case.
QString colorText(tk::AlphaColor c)
{
    return QStringLiteral("#%1").arg(c, 8, 16, QLatin1Char('0')).toUpper().replace(QLatin1String("#"), QLatin1String("#"));
}

// The bytes are in the system code page, while the JSON writer copies bytes above the control
// range unchanged, so they must become UTF-8 first.
std::string fromAnsi(const std::string& text)
{
    return tk::fromSystemCodePage(QByteArrayView(text.data(), static_cast<qsizetype>(text.size()))).toStdString();
}

void vector3(ProbeJson& j, const char* name, tk::Vector3D v)
{
    j.key(name).beginArray().value(double(v.x())).value(double(v.y())).value(double(v.z())).endArray();
}

} // namespace

ProbeDriver::ProbeDriver(TForm4& form)
    : m_form(form)
{
}

// A true result means the action was recognised and carried out, not that the program liked the
// outcome: a load that ends in an error message still returns true, and the message shows up in
// the dump. The error text is set only on a false return.
bool ProbeDriver::run(const QString& action, const QString& argument, QString& error)
{
    // Looks a control up by component name. A missing component and one that is not a visual
    // control give the same error, which the caller passes on by returning false.
    auto control = [&](const QString& name) -> tk::TControl* {
        auto* c = dynamic_cast<tk::TControl*>(m_form.findComponent(name));
        if (!c)
            error = QStringLiteral("no control named '%1'").arg(name);
        return c;
    };
    if (action == QLatin1String("--load")) {
        // The answer must be in place before the click, since the click itself sets off the
        // dialog. The path is made absolute against the probe's current directory.
        m_answerer.chooseFile(QFileInfo(argument).absoluteFilePath());
        driver::click(m_form, *m_form.Button4);
        return true;
    }
    if (action == QLatin1String("--cancel")) {
        m_answerer.cancelNextDialog();
        driver::click(m_form, *m_form.Button4);
        return true;
    }
    if (action == QLatin1String("--click")) {
        tk::TControl* c = control(argument);
        if (c)
            driver::click(m_form, *c);
        return c != nullptr;
    }
    if (action == QLatin1String("--hover")) {
        tk::TControl* c = control(argument);
        if (c)
            driver::hover(m_form, *c);
        return c != nullptr;
    }
    if (action == QLatin1String("--leave")) {
        driver::leave(m_form);
        return true;
    }
    if (action == QLatin1String("--set")) {
        // Splits at the first equals sign: TrackBar1=0.5 gives the name TrackBar1 and the number
        // 0.5.
        const qsizetype eq = argument.indexOf(QLatin1Char('='));
        if (eq < 0) {
            error = QStringLiteral("--set takes NAME=VALUE");
            return false;
        }
        tk::TControl* c = control(argument.left(eq));
        if (!c)
            return false;
        bool ok = false;
        const double v = argument.mid(eq + 1).toDouble(&ok);
        if (!ok) {
            error = QStringLiteral("--set needs a number after '='");
            return false;
        }
        // The cast picks the setter, because the two kinds of control take different number types:
        // the slider narrows to float, the spin box keeps the double.
        if (auto* bar = dynamic_cast<tk::TTrackBar*>(c))
            bar->setValue(static_cast<float>(v));
        else if (auto* spin = dynamic_cast<tk::TSpinBox*>(c))
            spin->setValue(v);
        else {
            error = QStringLiteral("'%1' is neither a slider nor a spin box").arg(argument.left(eq));
            return false;
        }
        return true;
    }
    if (action == QLatin1String("--key")) {
        // Portable names keep the spelling the same on every platform. A sequence such as "Ctrl+K,
        // Ctrl+O" parses but counts two, and is refused because only the first combination would
        // be pressed.
        const QKeySequence keys = QKeySequence::fromString(argument, QKeySequence::PortableText);
        if (keys.isEmpty() || keys.count() != 1) {
            error = QStringLiteral("'%1' is not one key with its modifiers (Ctrl+O)").arg(argument);
            return false;
        }
        driver::pressKeys(m_form, keys[0]);
        // Gives the event loop a turn, so that events queued by the shortcut can run before the
        // next action.
        driver::wait(0);
        return true;
    }
    if (action == QLatin1String("--wait")) {
        driver::wait(argument.toInt());
        return true;
    }
    if (action == QLatin1String("--png")) {
        // At the window's own device pixel ratio (2 under QT_SCALE_FACTOR=2), as its screen shows it.
        if (!m_form.renderClient(m_form.nativeHost()->devicePixelRatioF()).save(argument, "PNG")) {
            error = QStringLiteral("could not write '%1'").arg(argument);
            return false;
        }
        return true;
    }
    // Accepted here without doing anything, as the caller prints dump() once this returns true.
    if (action == QLatin1String("--dump"))
        return true;
    error = QStringLiteral("unknown action '%1'").arg(action);
    return false;
}

// Each begin call below has its matching end call, and the keys are written whatever the window's
// state, so a reader can count on the same layout in every dump.
std::string ProbeDriver::dump() const
{
    ProbeJson j;
    j.beginObject();
    j.key("caption").value(m_form.caption());
    j.key("platform").value(QGuiApplication::platformName());
    j.key("shown").value(m_form.isVisible());
    j.key("ended").value(tk::TApplication::instance().isTerminated());
    j.key("clientSize").beginArray().value(m_form.clientWidth()).value(m_form.clientHeight()).endArray();
    j.key("label").value(m_form.lblNumPuntos->text());
    j.key("numPoints").value(m_form.pointCount());
    j.key("progress").value(double(m_form.ProgressBar1->value()));
    // Null means the form holds no path text, which stays distinct from an empty string. This is
    // the form's own text; pathData further down is read back from the shape.
    j.key("pathText");
    if (m_form.lastPathText())
        j.value(fromAnsi(*m_form.lastPathText()));
    else
        j.null();

    const tk::TClientDataSet& table = *m_form._ClientDataSet1;
    j.key("table").beginObject();
    j.key("open").value(table.isOpen());
    j.key("records").beginArray();
    // A closed table leaves records as an empty array, and open tells it apart from an open table
    // without rows.
    if (table.isOpen()) {
        for (int r = 0; r < table.recordCount(); ++r) {
            j.beginArray();
            // The first three fields are numbers, where a missing value becomes null instead of
            // zero; field 3 follows as the fourth element.
            for (int f = 0; f < 3; ++f) {
                const std::optional<double> v = table.floatValue(r, f);
                if (v)
                    j.value(*v);
                else
                    j.null();
            }
            j.value(table.value(r, 3));
            j.endArray();
        }
    }
    j.endArray().endObject();
    j.key("messages").beginArray();
    for (const QString& m : m_answerer.messages())
        j.value(m);
    j.endArray();

    j.key("pathData").value(m_form.Path1->dataText());
    j.key("stroke").beginObject();
    j.key("color").value(colorText(m_form.Path1->stroke().color()));
    j.key("thickness").value(double(m_form.Path1->strokeThickness()));
    j.endObject();

    j.key("layer").beginObject();
    vector3(j, "rotation", m_form.Layer3D1->rotationAngles());
    vector3(j, "position", m_form.Layer3D1->position());
    vector3(j, "scale", m_form.Layer3D1->scale());
    j.endObject();

    const tk::TStringGrid& grid = *m_form.StringGrid1;
    j.key("grid").beginObject();
    j.key("visible").value(grid.isVisible());
    j.key("columns").beginArray();
    for (int c = 0; c < grid.columnCount(); ++c) {
        j.beginObject();
        j.key("header").value(grid.column(c)->header());
        j.key("width").value(double(grid.column(c)->width()));
        j.endObject();
    }
    j.endArray();
    j.key("rowCount").value(grid.rowCount());
    j.key("cells").beginArray();
    // Cells are written row by row, although cell() takes the column first.
    for (int r = 0; r < grid.rowCount(); ++r) {
        j.beginArray();
        for (int c = 0; c < grid.columnCount(); ++c)
            j.value(grid.cell(c, r));
        j.endArray();
    }
    j.endArray();
    j.key("selectedRow").value(grid.selectedRow());
    j.endObject();

    j.key("memo").beginObject();
    j.key("visible").value(m_form.mmData->isVisible());
    j.key("text").value(m_form.mmData->text());
    j.endObject();

    j.key("checks").beginObject();
    for (tk::TCheckBox* box : {m_form.CheckBox1, m_form.chkVerDatos, m_form.chkVerData}) {
        // The temporary Latin-1 bytes last until this statement ends, which is enough because
        // key() copies them.
        j.key(box->name().toLatin1().constData()).beginObject();
        j.key("enabled").value(box->isEnabled());
        j.key("checked").value(box->isChecked());
        j.endObject();
    }
    j.endObject();
    j.endObject();
    return j.text();
}
