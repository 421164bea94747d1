#pragma once

#include "toolkit/core/TreeObject.h"

namespace tk {

// The open-file dialog. It starts in InitialDir, shows the files matching its filter, accepts a
// name that does not exist (the caller checks it) and offers the last chosen name again: in its
// own folder when it has one, so that accepting the dialog at once chooses the same file.
// Its history, sidebar and view are kept in memory from one showing to the next, never on disk.
class TOpenDialog : public TTreeObject {
public:
    explicit TOpenDialog(TComponent* owner = nullptr);
    ~TOpenDialog() override;

    [[nodiscard]] QString className() const override { return QStringLiteral("TOpenDialog"); }
    static void registerClass();

    // "Description|*.ext|..." or a bare pattern such as "*.gpx".
    [[nodiscard]] QString filter() const { return m_filter; }
    void setFilter(const QString& filter) { m_filter = filter; }
    [[nodiscard]] int filterIndex() const { return m_filterIndex; }
    void setFilterIndex(int index) { m_filterIndex = index; }
    [[nodiscard]] QString initialDir() const { return m_initialDir; }
    void setInitialDir(const QString& dir) { m_initialDir = dir; }
    [[nodiscard]] QString fileName() const { return m_fileName; }
    void setFileName(const QString& name) { m_fileName = name; }
    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    // Shows the dialog modally; true when the user chose a name (kept in fileName()).
    bool execute();

    // The Qt name filters the filter text stands for.
    [[nodiscard]] QStringList nameFilters() const;

private:
    QString m_filter;
    int m_filterIndex = 1;
    QString m_initialDir;
    QString m_fileName;
    QString m_title;
    // The dialog's own state (history, sidebar, view) as it was last closed; empty before.
    QByteArray m_dialogState;
};

} // namespace tk
