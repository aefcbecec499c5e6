#include "equation_pictures.h"

#include <QStringList>
#include <initializer_list>
#include <utility>

namespace quarvel::kinetics {
namespace {

// Symbols as rich text.
const QString kVf = QStringLiteral("<i>V</i><sub>f</sub>");
const QString kVfc = QStringLiteral("<i>V</i><sub>f,c</sub>");
const QString kPhiP = QStringLiteral("φ<sub>p</sub>");
const QString kT = QStringLiteral("<i>T</i>");

using Symbol = std::pair<QString, QString>;  // symbol, what it is

// The equation lines, then what the symbols are, as one paragraph. The
// model's name stands in its list above the picture.
QString Picture(std::initializer_list<QString> lines, std::initializer_list<Symbol> where)
{
    QString html = QStringLiteral("<div style='font-size:10pt'>");
    for (const QString& line : lines) html += QStringLiteral("<p style='margin:2px 0 2px 0'>") + line + QStringLiteral("</p>");
    QStringList symbols;
    for (const Symbol& s : where) symbols << s.first + QStringLiteral(" ") + s.second;
    if (!symbols.isEmpty())
        html += QStringLiteral("<p style='margin:4px 0 0 0; font-size:8pt'>") + symbols.join(QStringLiteral(";&nbsp; ")) +
                QStringLiteral("</p>");
    return html + QStringLiteral("</div>");
}

QString Row(const char* caption) { return QStringLiteral("row \"") + QString::fromLatin1(caption) + QStringLiteral("\""); }

QString K(const char* sub) { return QStringLiteral("<i>k</i><sub>") + QString::fromLatin1(sub) + QStringLiteral("</sub>"); }

// The termination (gel) or propagation (glass) constant and its value
// without the effect.
QString KGel() { return K("t"); }
QString KGel0() { return K("t0"); }
QString KGlass() { return K("p"); }
QString KGlass0() { return K("p0"); }

const Symbol kFreeVolumeSymbol{kVf, QStringLiteral("free volume")};
const Symbol kPolymerFractionSymbol{kPhiP, QStringLiteral("polymer volume fraction")};
const Symbol kTemperatureSymbol{kT, QStringLiteral("temperature [K]")};

QString Coefficient(char letter) { return QStringLiteral("<i>") + QChar::fromLatin1(letter) + QStringLiteral("</i>"); }
Symbol CoefficientRow(char letter)
{
    const QByteArray caption = QByteArray("Coef ") + letter;
    return {Coefficient(letter), Row(caption.constData())};
}

// Sampath et al., gel or glass: diffusion in series with the chemical
// constant. The engine reads the critical free volume from the model's
// first row and the reference temperature from its last.
QString Sampath(const QString& k, const QString& k0, const char* firstRow)
{
    const QString p = QStringLiteral("(1 − ") + kPhiP + QStringLiteral(")");
    return Picture({QStringLiteral("while ") + kVf + QStringLiteral(" &lt; ") + kVfc + QStringLiteral(":&nbsp;&nbsp;") + k +
                        QStringLiteral(" = ") + k0 + QStringLiteral(" / (1 + ") + k0 + QStringLiteral(" λ<sub>0</sub> / <i>D</i>)"),
                    QStringLiteral("<i>D</i> = <i>P</i> · exp(−") + Coefficient('A') + QStringLiteral(" / ") + kT +
                        QStringLiteral(") · exp(") + Coefficient('B') + QStringLiteral(" ") + p + QStringLiteral(" / (") +
                        Coefficient('C') + QStringLiteral(" ") + p + QStringLiteral(" + ") + Coefficient('D') +
                        QStringLiteral(" + ") + Coefficient('E') + QStringLiteral(" (") + kT + QStringLiteral(" − <i>T</i><sub>r</sub>)²))")},
                   {{kVfc, QStringLiteral("critical free volume, ") + Row(firstRow)},
                    {QStringLiteral("<i>P</i>"), QStringLiteral("pre-factor, ") + Row("Critical Free Volume")},
                    {Coefficient('A') + QStringLiteral(" .. ") + Coefficient('E'), QStringLiteral("rows \"Coef A\" .. \"Coef E\"")},
                    {QStringLiteral("<i>T</i><sub>r</sub>"), QStringLiteral("reference temperature, ") + Row("Coef F")},
                    {QStringLiteral("λ<sub>0</sub>"), QStringLiteral("live chains")},
                    kFreeVolumeSymbol, kPolymerFractionSymbol, kTemperatureSymbol});
}

QString Simplified(const QString& k, const QString& k0)
{
    return Picture({QStringLiteral("while ") + kPhiP + QStringLiteral(" &gt; ") + kPhiP + QStringLiteral("<sub>,c</sub>:&nbsp;&nbsp;") +
                    k + QStringLiteral(" = ") + k0 + QStringLiteral(" · exp(−") + Coefficient('A') + QStringLiteral(" ") + kPhiP +
                    QStringLiteral(")")},
                   {{kPhiP + QStringLiteral("<sub>,c</sub>"), Row("Critical Polymer Fraction")}, CoefficientRow('A'),
                    kPolymerFractionSymbol});
}

}  // namespace

QString FigGel(int model)
{
    const QString g = QStringLiteral("<i>g</i>");
    const QString kt = KGel() + QStringLiteral(" = ") + KGel0() + QStringLiteral(" · ") + g;
    const Symbol vfc{kVfc, Row("Critical Free Volume")};
    switch (model) {
    case 1: return Simplified(KGel(), KGel0());
    case 2: return Sampath(KGel(), KGel0(), "Polymer Glass Temp.[K]");
    case 3:
    case 4: {
        const QString above = Coefficient('A') + QStringLiteral(" · exp(") + Coefficient('B') + QStringLiteral(" ") + kVf +
                              QStringLiteral(" + ") + Coefficient('C') + QStringLiteral(" (") + kT + QStringLiteral(" − ") +
                              Coefficient('D') + QStringLiteral("))");
        const QString below = Coefficient('E') + QStringLiteral(" · exp(") + Coefficient('F') + QStringLiteral(" ") + kVf + QStringLiteral(")");
        const std::initializer_list<Symbol> where = {vfc, {Coefficient('A') + QStringLiteral(" .. ") + Coefficient('F'), QStringLiteral("rows \"Coef A\" .. \"Coef F\"")},
                                                     kFreeVolumeSymbol, kTemperatureSymbol};
        if (model == 3)
            return Picture({kt, g + QStringLiteral(" = ") + above + QStringLiteral("&nbsp;&nbsp;when ") + kVf + QStringLiteral(" ≥ ") + kVfc,
                            g + QStringLiteral(" = ") + below + QStringLiteral("&nbsp;&nbsp;when ") + kVf + QStringLiteral(" &lt; ") + kVfc},
                           where);
        return Picture({kt,
                        g + QStringLiteral(" = ½ (") + g + QStringLiteral("<sub>a</sub> + ") + g + QStringLiteral("<sub>b</sub>) + ½ tanh(150 (") +
                            kVf + QStringLiteral(" − ") + kVfc + QStringLiteral(")) (") + g + QStringLiteral("<sub>a</sub> − ") + g +
                            QStringLiteral("<sub>b</sub>)"),
                        g + QStringLiteral("<sub>a</sub> = ") + above + QStringLiteral(",&nbsp;&nbsp;") + g + QStringLiteral("<sub>b</sub> = ") + below},
                       where);
    }
    case 5:
        return Picture({QStringLiteral("while ") + kVf + QStringLiteral(" &lt; ") + kVfc + QStringLiteral(":&nbsp;&nbsp;") + kt,
                        g + QStringLiteral(" = (<i>M</i><sub>w,c</sub> / <i>M</i><sub>w</sub>)<sup>") + Coefficient('B') +
                            QStringLiteral("</sup> · exp(−") + Coefficient('A') + QStringLiteral(" (1/") + kVf + QStringLiteral(" − 1/") + kVfc +
                            QStringLiteral("))")},
                       {vfc, CoefficientRow('A'), CoefficientRow('B'),
                        {QStringLiteral("<i>M</i><sub>w,c</sub>"), QStringLiteral("weight-average molecular weight at the onset")},
                        {QStringLiteral("<i>M</i><sub>w,c</sub> / <i>M</i><sub>w</sub>"), QStringLiteral("the smallest ratio met since the onset")},
                        kFreeVolumeSymbol});
    case 6:
        return Picture({QStringLiteral("while ") + kVf + QStringLiteral(" &lt; ") + kVfc + QStringLiteral(":&nbsp;&nbsp;") + kt,
                        g + QStringLiteral(" = exp(−2 [(") + Coefficient('A') + QStringLiteral(" + ") + Coefficient('B') + QStringLiteral(" ") + kT +
                            QStringLiteral(") ") + kPhiP + QStringLiteral(" + (") + Coefficient('C') + QStringLiteral(" + ") + Coefficient('D') +
                            QStringLiteral(" ") + kT + QStringLiteral(") ") + kPhiP + QStringLiteral("² + (") + Coefficient('E') + QStringLiteral(" + ") +
                            Coefficient('F') + QStringLiteral(" ") + kT + QStringLiteral(") ") + kPhiP + QStringLiteral("³])")},
                       {vfc, {Coefficient('A') + QStringLiteral(" .. ") + Coefficient('F'), QStringLiteral("rows \"Coef A\" .. \"Coef F\"")},
                        kFreeVolumeSymbol, kPolymerFractionSymbol, kTemperatureSymbol});
    case 7: {
        const QString phiM = QStringLiteral("φ<sub>m</sub>");
        return Picture({QStringLiteral("while ") + phiM + QStringLiteral(" &lt; ") + phiM + QStringLiteral("<sub>,c</sub>:&nbsp;&nbsp;") + kt,
                        g + QStringLiteral(" = (") + Coefficient('A') + QStringLiteral(" + ") + Coefficient('B') + QStringLiteral(" ") + phiM +
                            QStringLiteral(" + ") + Coefficient('C') + QStringLiteral(" ") + phiM + QStringLiteral("² + ") + Coefficient('D') +
                            QStringLiteral(" ") + phiM + QStringLiteral("³)<sup>") + Coefficient('E') + QStringLiteral("</sup>")},
                       {{phiM + QStringLiteral("<sub>,c</sub>"), Row("Critical Monomer Fraction")},
                        {Coefficient('A') + QStringLiteral(" .. ") + Coefficient('E'), QStringLiteral("rows \"Coef A\" .. \"Coef E\"")},
                        {phiM, QStringLiteral("volume fraction of monomers and solvents")}});
    }
    case 8:
        return Picture({QStringLiteral("while ") + kVf + QStringLiteral(" &lt; ") + kVfc + QStringLiteral(":&nbsp;&nbsp;") + kt,
                        g + QStringLiteral(" = [exp(−") + Coefficient('A') + QStringLiteral(" (") + Coefficient('B') +
                            QStringLiteral(" <i>w</i><sub>m</sub> + ") + Coefficient('C') + QStringLiteral(" ") + Coefficient('D') +
                            QStringLiteral(" <i>w</i><sub>p</sub>) / ") + kVf + QStringLiteral(")]<sup>") + Coefficient('E') + QStringLiteral("</sup>")},
                       {vfc, {Coefficient('A') + QStringLiteral(" .. ") + Coefficient('E'), QStringLiteral("rows \"Coef A\" .. \"Coef E\"")},
                        {QStringLiteral("<i>w</i><sub>m</sub>, <i>w</i><sub>p</sub>"),
                         QStringLiteral("mass fractions of monomers and solvents, of polymer")},
                        kFreeVolumeSymbol});
    case 9:
        return Picture({QStringLiteral("while ") + kVf + QStringLiteral(" &lt; ") + kVfc + QStringLiteral(":&nbsp;&nbsp;") + kt,
                        g + QStringLiteral(" = exp(1/") + kVfc + QStringLiteral(" − 1/") + kVf + QStringLiteral(")")},
                       {vfc, kFreeVolumeSymbol});
    default: return {};
    }
}

QString FigGlass(int model)
{
    const Symbol vfci{kVfc + QStringLiteral("<sub>,i</sub>"), QStringLiteral("row \"Critical F.V. \" of monomer <i>i</i>")};
    const QString kpi = K("p,i");
    const QString kp0i = K("p0,i");
    switch (model) {
    case 1: return Simplified(KGlass(), KGlass0());
    case 2: return Sampath(KGlass(), KGlass0(), "Glass Temperature [K]");
    case 3:
        return Picture({QStringLiteral("monomer <i>i</i> while ") + kVf + QStringLiteral(" &lt; ") + kVfc + QStringLiteral("<sub>,i</sub>:"),
                        kpi + QStringLiteral(" = ") + kp0i + QStringLiteral(" · exp(−") + Coefficient('A') + QStringLiteral(" (1/") + kVf +
                            QStringLiteral(" − 1/") + kVfc + QStringLiteral("<sub>,i</sub>))")},
                       {CoefficientRow('A'), vfci, kFreeVolumeSymbol});
    case 4:
        return Picture({QStringLiteral("once ") + kVf + QStringLiteral(" &lt; ") + kVfc + QStringLiteral("<sub>,i</sub> for any monomer <i>i</i>:"),
                        KGlass() + QStringLiteral(" = ") + KGlass0() + QStringLiteral(" · ") + Coefficient('A') + QStringLiteral(" · exp(−") +
                            Coefficient('B') + QStringLiteral(" ") + kVf + QStringLiteral(")")},
                       {CoefficientRow('A'), CoefficientRow('B'), vfci, kFreeVolumeSymbol});
    case 5:
        return Picture({QStringLiteral("monomer <i>i</i> while ") + kVf + QStringLiteral(" &lt; ") + kVfc + QStringLiteral("<sub>,i</sub>:&nbsp;&nbsp;") +
                            kpi + QStringLiteral(" = ") + kp0i + QStringLiteral(" ") + K("D") + QStringLiteral(" / (") + kp0i +
                            QStringLiteral(" + ") + K("D") + QStringLiteral(")"),
                        K("D") + QStringLiteral(" = 4π <i>N</i><sub>A</sub> ") + Coefficient('A') + QStringLiteral(" · ") + Coefficient('B') +
                            QStringLiteral(" · exp(−") + Coefficient('C') + QStringLiteral(" (1/") + kVf + QStringLiteral(" − 1/") + kVfc +
                            QStringLiteral("<sub>,1</sub>))")},
                       {CoefficientRow('A'), CoefficientRow('B'), CoefficientRow('C'), vfci,
                        {QStringLiteral("<i>N</i><sub>A</sub>"), QStringLiteral("Avogadro's number")}, kFreeVolumeSymbol});
    default: return {};
    }
}

QString FigVf(int model)
{
    const QString sum = kVf + QStringLiteral(" = Σ<sub><i>k</i></sub> φ<sub><i>k</i></sub> ");
    const std::initializer_list<Symbol> where = {
        {QStringLiteral("<i>k</i>"), QStringLiteral("the polymer, each monomer and each solvent")},
        {QStringLiteral("φ<sub><i>k</i></sub>"), QStringLiteral("volume fraction of <i>k</i>")},
        {QStringLiteral("<i>A<sub>k</sub></i>, <i>B<sub>k</sub></i>, <i>T</i><sub>g,<i>k</i></sub>"),
         QStringLiteral("rows \"Coef A - \", \"Coef B - \", \"Glass Temp. \" of <i>k</i>")},
        kTemperatureSymbol};
    const QString floor = QStringLiteral("a result of 0 or less is taken as 0.001");
    switch (model) {
    case 1:
        return Picture({sum + QStringLiteral("(<i>A<sub>k</sub></i> + <i>B<sub>k</sub></i> (") + kT +
                            QStringLiteral(" − <i>T</i><sub>g,<i>k</i></sub>))"),
                        floor},
                       where);
    case 2:
        return Picture({sum + QStringLiteral("<i>A<sub>k</sub></i> (<i>B<sub>k</sub></i> − <i>T</i><sub>g,<i>k</i></sub> + ") + kT +
                            QStringLiteral(")"),
                        floor},
                       where);
    case 3:
        return Picture({kVf + QStringLiteral(" is not computed: it keeps its value, at least 0.001")}, {});
    default: return {};
    }
}

}  // namespace quarvel::kinetics
