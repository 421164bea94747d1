#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// A name of the command line as a full local path. Desktops that hand over addresses (%U)
// give file:// ones, with their escapes; anything else is a name, relative to the folder the
// program was started in.
std::optional<QString> localPath(const QString& argument, QString& error)
{
    if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        // file:///path, or file://localhost/path; a file of another machine is not ours to open.
        const QUrl url(argument);
        const bool here = url.host().isEmpty() || url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
        if (!url.isValid() || !url.isLocalFile() || !here) {
            error = QStringLiteral("«%1» no es la dirección de un fichero local").arg(argument);
            return std::nullopt;
        }
        return QDir::toNativeSeparators(QFileInfo(url.path()).absoluteFilePath());
    }
    if (argument.contains(QLatin1String("://"))) {
        error = QStringLiteral("sólo se abren ficheros locales, no «%1»").arg(argument);
        return std::nullopt;
    }
    return QDir::toNativeSeparators(QFileInfo(argument).absoluteFilePath());
}

} // namespace

QString usageText()
{
    return QStringLiteral(
        "Uso: visorgpx [OPCIÓN]... [FICHERO]\n"
        "Muestra la ruta de un fichero GPX (o de un fichero de texto de pares x=y)\n"
        "como una línea sobre un plano en 3D.\n"
        "\n"
        "  FICHERO        el fichero que se carga al abrir la ventana: su nombre\n"
        "                 o su dirección file://\n"
        "  -h, --help     muestra esta ayuda y termina\n"
        "  -v, --version  muestra la versión y termina\n"
        "\n"
        "También valen las opciones de Qt, como -platform NOMBRE o -style NOMBRE.\n");
}

QString versionText()
{
    return QStringLiteral("visorgpx " VISORGPX_VERSION "\n");
}

CommandLine readCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Qt's own options are single-dash words; read them as words, never as bundled letters
    // (-platformtheme would otherwise hold an "h").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    const bool known = parser.parse(arguments);

    CommandLine line;
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::Help;
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::Version;
        return line;
    }
    if (!known) {
        line.action = CommandLine::Action::Misuse;
        const QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty()) {
            line.error = parser.errorText();
        } else {
            const QString& name = unknown.front();
            line.error = QStringLiteral("opción desconocida «%1%2»")
                             .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name);
        }
        return line;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        line.action = CommandLine::Action::Misuse;
        line.error = QStringLiteral("se abre un solo fichero, no %1").arg(files.size());
        return line;
    }
    if (!files.isEmpty()) {
        line.file = localPath(files.front(), line.error);
        if (!line.file)
            line.action = CommandLine::Action::Misuse;
    }
    return line;
}
