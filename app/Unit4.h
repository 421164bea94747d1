#pragma once

#include "toolkit/app/Form.h"

#include <QStringView>

// The viewer's one window. Its components are created from the stored window definition and
// found once by name; its handlers are bound by name from that definition.
class TForm4 : public tk::TForm {
public:
    explicit TForm4(tk::TComponent* owner = nullptr);
    ~TForm4() override;

    [[nodiscard]] QString className() const override { return QStringLiteral("TForm4"); }
    static void registerClass();

    // Handlers, bound by name; each ignores its sender.
    void FormCreate(tk::TComponent* sender);
    void FormResize(tk::TComponent* sender);
    void chkVerDatosChange(tk::TComponent* sender);
    void btnSalirClick(tk::TComponent* sender);

    [[nodiscard]] int pointCount() const { return numPoints; }

private:
    [[nodiscard]] tk::TNotifyEvent handler(QStringView name);
    void findComponents();

    int numPoints = 0;
};

// The application's main window, set when the window is created.
extern TForm4* Form4;
