/*
 * Rewords an English port failure for the window by matching it against two tables of patterns. A
 * text is first tried as a frame, the outer sentence that names the port; the last part the frame
 * captures is then tried as a reason, and the parts go into the numbered places of the
 * translation. A part that no pattern knows goes in as it came, so one message can mix two
 * languages. The tables are constant and nothing is kept between calls.
 */
#include "portmessages.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <array>
#include <optional>

namespace vantro {

namespace {

// A pattern needs as many groups as its translation has places. The places are filled by number,
// so a translation may put %2 before %1. When a line's wording changes, its pattern here must
// change with it, or the message stays in English.
struct Wording
{
    const char* english; // anchored; its groups become %1, %2, ... of the translation
    const char* shown;   // the source text, in the "PortMessages" context
};

// The lines' own reasons, as src/link and src/net word them.
constexpr std::array kReasons{
    Wording{R"((.+) port (\d+) refused the connection \(no serial server listens there\))",
            QT_TRANSLATE_NOOP("PortMessages",
                              "%1, порт %2, одбија везу (ту не слуша ниједан серијски сервер)")},
    Wording{R"(no connection to (.+) port (\d+) within ([\d.]+) s)",
            QT_TRANSLATE_NOOP("PortMessages", "нема везе са %1, порт %2, ни после %3 s")},
    Wording{R"(host (.+) not found)",
            QT_TRANSLATE_NOOP("PortMessages", "рачунар %1 није пронађен")},
    Wording{R"(the serial server at (.+) port (\d+) closed the connection; another client may )"
            R"(have taken the register)",
            QT_TRANSLATE_NOOP("PortMessages", "серијски сервер %1, порт %2, прекинуо је везу; "
                                              "можда је касу преузео други клијент")},
    Wording{R"(the server at (.+) port (\d+) speaks telnet, not raw TCP; use rfc2217://(.+):(\d+) )"
            R"(for a telnet \(RFC 2217\) server, or give the port a raw accepter \(tcp\))",
            QT_TRANSLATE_NOOP("PortMessages",
                              "сервер %1, порт %2, говори telnet, а не чист TCP: за telnet "
                              "сервер (RFC 2217) пишите rfc2217://%3:%4, или порту дајте чист "
                              "пријем (tcp)")},
    Wording{R"(the server at (.+) port (\d+) does not speak RFC 2217 \(it refused the )"
            R"(serial-port option\))",
            QT_TRANSLATE_NOOP("PortMessages",
                              "сервер %1, порт %2, не говори RFC 2217 (одбио је опцију "
                              "серијског порта)")},
    Wording{R"(the server at (.+) port (\d+) did not set its line to 9600 baud 8N(\d))",
            QT_TRANSLATE_NOOP("PortMessages",
                              "сервер %1, порт %2, није поставио своју линију на 9600 бода 8N%3")},
    Wording{R"(the server at (.+) port (\d+) did not set up the serial line \(RFC 2217\) )"
            R"(within ([\d.]+) s)",
            QT_TRANSLATE_NOOP("PortMessages", "сервер %1, порт %2, није поставио серијску линију "
                                              "(RFC 2217) ни после %3 s")},
    Wording{R"(the serial server at (.+) port (\d+) closed the connection)",
            QT_TRANSLATE_NOOP("PortMessages", "серијски сервер %1, порт %2, прекинуо је везу")},
    Wording{R"(the connection to (.+) port (\d+) was closed)",
            QT_TRANSLATE_NOOP("PortMessages", "веза са %1, порт %2, је прекинута")},
    Wording{R"(the port is in use by process (\d+) \((.+)\))",
            QT_TRANSLATE_NOOP("PortMessages", "порт заузима процес %1 (%2)")},
    Wording{R"(the port is in use by process (\d+))",
            QT_TRANSLATE_NOOP("PortMessages", "порт заузима процес %1")},
    Wording{R"(the port is in use by another program)",
            QT_TRANSLATE_NOOP("PortMessages", "порт заузима други програм")},
    Wording{R"(the port is already in use)",
            QT_TRANSLATE_NOOP("PortMessages", "порт је већ у употреби")},
    Wording{R"(a network port is written tcp://HOST:PORT or rfc2217://HOST:PORT)",
            QT_TRANSLATE_NOOP("PortMessages",
                              "мрежни порт се пише tcp://HOST:PORT или rfc2217://HOST:PORT")},
    Wording{R"(the device is gone \(unplugged, or closed at the other end\))",
            QT_TRANSLATE_NOOP("PortMessages",
                              "уређај је нестао (искључен, или затворен на другој страни)")},
    Wording{R"((.*)\. The user must be a member of the dialout group)",
            QT_TRANSLATE_NOOP("PortMessages", "%1. Корисник мора бити члан групе dialout")},
    Wording{R"((.+) port (\d+): (.*))", QT_TRANSLATE_NOOP("PortMessages", "%1, порт %2: %3")},
};

constexpr std::array kFrames{
    Wording{R"(Unable to open com port (.+?): (.*))",
            QT_TRANSLATE_NOOP("PortMessages", "Порт %1 не може да се отвори: %2")},
    Wording{R"(Serial port (.+?): (.*))",
            QT_TRANSLATE_NOOP("PortMessages", "Серијски порт %1: %2")},
    Wording{R"(The port is not open)", QT_TRANSLATE_NOOP("PortMessages", "Порт није отворен")},
};

// Gives nullopt when no row fits, which leaves the fallback to the caller. `frame` is true for
// kFrames only; the inner call passes false, so the nesting stops after one level and a reason's
// own last part is not looked up again.
template <std::size_t N>
std::optional<QString> reword(const std::array<Wording, N>& wordings, const QString& text,
                              bool frame)
{
    // The first row that matches decides, so a broad pattern belongs after the narrow ones, as the
    // last row of kReasons does.
    for (const Wording& w : wordings) {
        // The pattern must cover the whole text, not just a piece of it. The dot does not match a
        // line break, so a message with one in its reason is not recognised.
        const QRegularExpression pattern(
            QRegularExpression::anchoredPattern(QString::fromLatin1(w.english)));
        const QRegularExpressionMatch m = pattern.match(text);
        if (!m.hasMatch())
            continue;
        // Translated at each call, so a language changed while the program runs applies to the
        // next message.
        QString shown = QCoreApplication::translate("PortMessages", w.shown);
        // Group 0 is the whole match, so the parts start at 1. A pattern without groups has 0 as
        // its last index and skips the loop, as "The port is not open" does.
        for (int i = 1; i <= m.lastCapturedIndex(); ++i) {
            QString part = m.captured(i);
            // A frame's last part is a reason: the line's own, or the system's as it stands.
            if (frame && i == m.lastCapturedIndex())
                part = reword(kReasons, part, false).value_or(part);
            // arg() replaces the lowest-numbered place still left, so the parts must go in by
            // ascending group.
            shown = shown.arg(part);
        }
        return shown;
    }
    return std::nullopt;
}

} // namespace

// For "Serial port COM3: the port is already in use" the second frame captures "COM3" and the
// reason; the reason becomes "порт је већ у употреби", and the result, before any translation of
// the source text, is "Серијски порт COM3: порт је већ у употреби".
QString windowPortText(const QString& text)
{
    return reword(kFrames, text, true).value_or(text);
}

} // namespace vantro
