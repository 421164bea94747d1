// Closing the window while a load lets messages through does not cut the load short.
#include "ProgramFixture.h"
#include "TrackRecord.h"

#include "toolkit/app/WindowHost.h"
#include "toolkit/controls/Button.h"
#include "toolkit/data/ClientDataSet.h"
#include "tools/harness/WindowDriver.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>

TEST_F(ProgramTest, closing_during_a_load_lets_the_load_finish_then_ends_the_run)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray points;
    // The latitudes run from 40.1000 to 40.2999. The track has to be long enough for the load to
    // pause for messages before its last point.
    for (int i = 0; i < 2000; ++i)
        points += "<trkpt lat=\"40." + QByteArray::number(1000 + i) + "\" lon=\"-3.5\"><ele>1</ele></trkpt>\r\n";
    const QString path = dir.filePath(QStringLiteral("long.gpx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gpxDocument(points));
    file.close();

    tk::TApplication& app = tk::TApplication::instance();
    // The application object is shared by the whole process, so a request left by an earlier test
    // must not count here.
    app.clearTermination();
    const bool hiddenBefore = window->nativeHost()->isHidden();
    int closesSent = 0;
    int pointsWhenClosed = -1;
    // The first pause of the load for pending messages delivers the close request.
    QTimer closer;
    // With interval 0 the timer fires whenever pending events are handled, including during the
    // load.
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // Ticks before the first point are passed over, and the counter keeps the close request to
        // a single one.
        if (closesSent > 0 || window->pointCount() == 0)
            return;
        ++closesSent;
        pointsWhenClosed = window->pointCount();
        QCloseEvent close;
        // sendEvent delivers at once, so the window handles the close while the load is still on
        // the call stack.
        QCoreApplication::sendEvent(window->nativeHost(), &close);
    });
    closer.start();
    answerer->chooseFile(path);
    driver::click(*window, *window->Button4);
    closer.stop();

    ASSERT_EQ(closesSent, 1);
    EXPECT_GT(pointsWhenClosed, 0);
    // A count below 2000 proves that the request arrived in the middle of the load.
    EXPECT_LT(pointsWhenClosed, 2000);
    EXPECT_EQ(window->pointCount(), 2000);
    EXPECT_EQ(window->_ClientDataSet1->recordCount(), 2000);
    EXPECT_EQ(window->nativeHost()->isHidden(), hiddenBefore); // not merely hidden, nor hidden early
    EXPECT_TRUE(app.isTerminated());
    app.clearTermination();
}
