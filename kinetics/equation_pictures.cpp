/*
 * Builds the rich-text equation pictures for the gel, glass and free-volume models. FigGel,
 * FigGlass and FigVf choose the equation lines by model number and pass them, with a symbol
 * legend, to Picture. Picture puts each line in its own paragraph and joins the legend into one
 * smaller paragraph. For gel and glass, the legend comes from the rows that effect::GelRows or
 * effect::GlassRows reports for the model. SymbolOf maps each row caption to the symbol the
 * equations write, and Row names the row the value is read from. Gel and glass models 1 and 2
 * share Simplified and Sampath and differ only in the rate-constant symbols passed in.
 */
#include "equation_pictures.h"

#include <QStringList>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "effect_rows.h"

namespace quarvel::kinetics {
namespace {

// Symbols as rich text.
const QString kVf = QStringLiteral("<i>V</i><sub>f</sub>");
const QString kVfc = QStringLiteral("<i>V</i><sub>f,c</sub>");
const QString kPhiP = QStringLiteral("φ<sub>p</sub>");
const QString kT = QStringLiteral("<i>T</i>");

using Symbol = std::pair<QString, QString>;  // symbol, what it is
using Symbols = std::vector<Symbol>;

// The equation lines, then what the symbols are, as one paragraph. The
// model's name stands in its list above the picture.
QString Picture(std::initializer_list<QString> lines, const Symbols& where)
{
    // Everything sits in one 10pt div. Each equation line becomes a paragraph with 2px top and
    // bottom margins, so the lines stack tightly.
    QString html = QStringLiteral("<div style='font-size:10pt'>");
    for (const QString& line : lines) html += QStringLiteral("<p style='margin:2px 0 2px 0'>") + line + QStringLiteral("</p>");
    QStringList symbols;
    for (const Symbol& s : where) symbols << s.first + QStringLiteral(" ") + s.second;
    // An empty `where`, as FigVf model 3 passes, adds no legend paragraph. Otherwise the entries
    // are joined by a semicolon and a non-breaking space in one 8pt paragraph.
    if (!symbols.isEmpty())
        html += QStringLiteral("<p style='margin:4px 0 0 0; font-size:8pt'>") + symbols.join(QStringLiteral(";&nbsp; ")) +
                QStringLiteral("</p>");
    return html + QStringLiteral("</div>");
}

// Uses data and size rather than a terminator because a string_view need not end in one. Captions
// are taken as Latin-1 bytes.
QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }
QString Row(std::string_view caption) { return QStringLiteral("row \"") + Latin1(caption) + QStringLiteral("\""); }

// For example, K("t0") renders an italic k with subscript t0. The subscript is read as a Latin-1 C
// string.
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

// A single italic letter; Coefficient('A') gives <i>A</i>.
QString Coefficient(char letter) { return QStringLiteral("<i>") + QChar::fromLatin1(letter) + QStringLiteral("</i>"); }

const QString kPhiM = QStringLiteral("φ<sub>m</sub>");
const QString kPreFactor = QStringLiteral("<i>P</i>");
const QString kTa = QStringLiteral("<i>T</i><sub>a</sub>");
const QString kTr = QStringLiteral("<i>T</i><sub>r</sub>");
const QString kMwc = QStringLiteral("<i>M</i><sub>w,c</sub>");
const QString kRatio = QStringLiteral("<i>r</i>");
// Appends a second subscript ",i" after the critical free volume's own subscript, marking the
// per-monomer value.
const QString kVfci = kVfc + QStringLiteral("<sub>,i</sub>");

// The symbol the equations write for a parameter row, by its caption.
QString SymbolOf(std::string_view caption)
{
    // Any caption starting "Coef " becomes its last character as an italic coefficient, so "Coef
    // B" shows as B. This relies on the caption ending in that letter.
    if (caption.starts_with("Coef ")) return Coefficient(caption.back());
    // Other captions must match an entry here exactly. A caption whose text differs in any
    // character falls through to the plain-text fallback.
    const std::pair<std::string_view, QString> named[] = {
        {"Critical Free Volume", kVfc},
        {"Critical Polymer Fraction", kPhiP + QStringLiteral("<sub>,c</sub>")},
        {"Critical Monomer Fraction", kPhiM + QStringLiteral("<sub>,c</sub>")},
        {"Pre-exponential Factor", kPreFactor},
        {"Activation Temp. [K]", kTa},
        {"Reference Temp. [K]", kTr},
        {"Critical Mw (0 = at Onset)", kMwc},
        {"Ratio Critical Mw / Mw", kRatio},
    };
    for (const auto& [text, symbol] : named)
        if (text == caption) return symbol;
    // An unmatched caption still gets a legend entry, with its own text standing as the symbol.
    return Latin1(caption);
}

// Each symbol of a model's rows with the row it is read from, then `more`.
Symbols Legend(const effect::ModelRows& rows, Symbols more)
{
    // Legend order is the model's fixed rows in row order, then the per-monomer row if there is
    // one, then the extra symbols from `more`.
    Symbols where;
    for (const effect::Parameter& p : rows.fixed) where.push_back({SymbolOf(p.caption), Row(p.caption)});
    // A nonzero firstPerMonomer means the model reads a per-monomer row. That row's caption is
    // named once, as the source of Vf,c,i for each monomer i.
    if (rows.firstPerMonomer != 0)
        where.push_back({kVfci, QStringLiteral("row \"") + Latin1(rows.perMonomer) + QStringLiteral("\" of monomer <i>i</i>")});
    where.insert(where.end(), more.begin(), more.end());
    return where;
}

// Sampath et al., gel or glass: diffusion in series with the chemical
// constant.
QString Sampath(const effect::ModelRows& rows, const QString& k, const QString& k0)
{
    // (1 − φp) appears twice in the exponent of G, so it is built once.
    const QString p = QStringLiteral("(1 − ") + kPhiP + QStringLiteral(")");
    // Line one applies the diffusion limit only below the critical free volume. Line two gives the
    // diffusion term G. The legend adds live chains, free volume, polymer fraction and temperature
    // to the model's rows.
    return Picture({QStringLiteral("while ") + kVf + QStringLiteral(" &lt; ") + kVfc + QStringLiteral(":&nbsp;&nbsp;") + k +
                        QStringLiteral(" = ") + k0 + QStringLiteral(" / (1 + ") + k0 + QStringLiteral(" λ<sub>0</sub> / <i>G</i>)"),
                    QStringLiteral("<i>G</i> = ") + kPreFactor + QStringLiteral(" · exp(−") + kTa + QStringLiteral(" / ") + kT +
                        QStringLiteral(") · exp(") + Coefficient('A') + QStringLiteral(" ") + p + QStringLiteral(" / (") +
                        Coefficient('B') + QStringLiteral(" ") + p + QStringLiteral(" + ") + Coefficient('C') +
                        QStringLiteral(" + ") + Coefficient('D') + QStringLiteral(" (") + kT + QStringLiteral(" − ") + kTr +
                        QStringLiteral(")²))")},
                   Legend(rows, {{QStringLiteral("λ<sub>0</sub>"), QStringLiteral("live chains")},
                                 kFreeVolumeSymbol, kPolymerFractionSymbol, kTemperatureSymbol}));
}

// A single line: the constant falls exponentially with φp once φp exceeds its critical value. The
// legend adds only φp.
QString Simplified(const effect::ModelRows& rows, const QString& k, const QString& k0)
{
    return Picture({QStringLiteral("while ") + kPhiP + QStringLiteral(" &gt; ") + kPhiP + QStringLiteral("<sub>,c</sub>:&nbsp;&nbsp;") +
                    k + QStringLiteral(" = ") + k0 + QStringLiteral(" · exp(−") + Coefficient('A') + QStringLiteral(" ") + kPhiP +
                    QStringLiteral(")")},
                   Legend(rows, {kPolymerFractionSymbol}));
}

}  // namespace

// The rows are fetched before the switch, so every case's legend lists the rows the engine reads
// for that model.
QString FigGel(int model)
{
    const effect::ModelRows rows = effect::GelRows(model);
    const QString g = QStringLiteral("<i>g</i>");
    // Models 3 to 9 all write kt = kt0 · g and differ only in how g is given.
    const QString kt = KGel() + QStringLiteral(" = ") + KGel0() + QStringLiteral(" · ") + g;
    switch (model) {
    case 1: return Simplified(rows, KGel(), KGel0());
    case 2: return Sampath(rows, KGel(), KGel0());
    // Models 3 and 4 share g's branch above the critical free volume and g's branch below it.
    case 3:
    case 4: {
        const QString above = Coefficient('A') + QStringLiteral(" · exp(") + Coefficient('B') + QStringLiteral(" ") + kVf +
                              QStringLiteral(" + ") + Coefficient('C') + QStringLiteral(" (") + kT + QStringLiteral(" − ") + kTr +
                              QStringLiteral("))");
        const QString below = Coefficient('D') + QStringLiteral(" · exp(") + Coefficient('E') + QStringLiteral(" ") + kVf + QStringLiteral(")");
        const Symbols where = Legend(rows, {kFreeVolumeSymbol, kTemperatureSymbol});
        // Model 3 switches between the branches at Vf = Vfc. Model 4 blends them with tanh(150(Vf
        // − Vfc)). For example, at Vf − Vfc = 0.01 the tanh is about 0.905, so g ≈ 0.95 ga + 0.05
        // gb; at Vf = Vfc, g is the mean of the two.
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
    // The third line explains how the ratio r is chosen and what a critical Mw of 0 means. The
    // legend adds Mw and free volume.
    case 5:
        return Picture({QStringLiteral("while ") + kVf + QStringLiteral(" &lt; ") + kVfc + QStringLiteral(":&nbsp;&nbsp;") + kt,
                        g + QStringLiteral(" = ") + kRatio + QStringLiteral("<sup>") + Coefficient('B') + QStringLiteral("</sup> · exp(−") +
                            Coefficient('A') + QStringLiteral(" (1/") + kVf + QStringLiteral(" − 1/") + kVfc + QStringLiteral("))"),
                        kRatio + QStringLiteral(" falls to the smallest ") + kMwc + QStringLiteral(" / <i>M</i><sub>w</sub> met; ") + kMwc +
                            QStringLiteral(" = 0 takes the <i>M</i><sub>w</sub> at the onset, with ") + kRatio + QStringLiteral(" = 1")},
                       Legend(rows, {{QStringLiteral("<i>M</i><sub>w</sub>"), QStringLiteral("weight-average molecular weight")},
                                     kFreeVolumeSymbol}));
    // g is the exponential of a cubic in φp whose coefficients each vary linearly with
    // temperature, using the six coefficients A to F.
    case 6:
        return Picture({QStringLiteral("while ") + kVf + QStringLiteral(" &lt; ") + kVfc + QStringLiteral(":&nbsp;&nbsp;") + kt,
                        g + QStringLiteral(" = exp(−2 [(") + Coefficient('A') + QStringLiteral(" + ") + Coefficient('B') + QStringLiteral(" ") + kT +
                            QStringLiteral(") ") + kPhiP + QStringLiteral(" + (") + Coefficient('C') + QStringLiteral(" + ") + Coefficient('D') +
                            QStringLiteral(" ") + kT + QStringLiteral(") ") + kPhiP + QStringLiteral("² + (") + Coefficient('E') + QStringLiteral(" + ") +
                            Coefficient('F') + QStringLiteral(" ") + kT + QStringLiteral(") ") + kPhiP + QStringLiteral("³])")},
                       Legend(rows, {kFreeVolumeSymbol, kPolymerFractionSymbol, kTemperatureSymbol}));
    // The only model whose condition and formula use the monomer-and-solvent volume fraction φm
    // instead of Vf or φp.
    case 7:
        return Picture({QStringLiteral("while ") + kPhiM + QStringLiteral(" &lt; ") + kPhiM + QStringLiteral("<sub>,c</sub>:&nbsp;&nbsp;") + kt,
                        g + QStringLiteral(" = (") + Coefficient('A') + QStringLiteral(" + ") + Coefficient('B') + QStringLiteral(" ") + kPhiM +
                            QStringLiteral(" + ") + Coefficient('C') + QStringLiteral(" ") + kPhiM + QStringLiteral("² + ") + Coefficient('D') +
                            QStringLiteral(" ") + kPhiM + QStringLiteral("³)<sup>") + Coefficient('E') + QStringLiteral("</sup>")},
                       Legend(rows, {{kPhiM, QStringLiteral("volume fraction of monomers and solvents")}}));
    // The exponent mixes the mass fractions of monomers and solvents and of polymer, divided by
    // Vf. The whole bracket is raised to E.
    case 8:
        return Picture({QStringLiteral("while ") + kVf + QStringLiteral(" &lt; ") + kVfc + QStringLiteral(":&nbsp;&nbsp;") + kt,
                        g + QStringLiteral(" = [exp(−") + Coefficient('A') + QStringLiteral(" (") + Coefficient('B') +
                            QStringLiteral(" <i>w</i><sub>m</sub> + ") + Coefficient('C') + QStringLiteral(" ") + Coefficient('D') +
                            QStringLiteral(" <i>w</i><sub>p</sub>) / ") + kVf + QStringLiteral(")]<sup>") + Coefficient('E') + QStringLiteral("</sup>")},
                       Legend(rows, {{QStringLiteral("<i>w</i><sub>m</sub>, <i>w</i><sub>p</sub>"),
                                      QStringLiteral("mass fractions of monomers and solvents, of polymer")},
                                     kFreeVolumeSymbol}));
    // No coefficients enter: g is exp(1/Vfc − 1/Vf), which equals 1 at Vf = Vfc.
    case 9:
        return Picture({QStringLiteral("while ") + kVf + QStringLiteral(" &lt; ") + kVfc + QStringLiteral(":&nbsp;&nbsp;") + kt,
                        g + QStringLiteral(" = exp(1/") + kVfc + QStringLiteral(" − 1/") + kVf + QStringLiteral(")")},
                       Legend(rows, {kFreeVolumeSymbol}));
    // Any number outside 1..9, including 0, gives an empty text.
    default: return {};
    }
}

// The glass effect acts on the propagation constant. Per-monomer models write it with the monomer
// index i.
QString FigGlass(int model)
{
    const effect::ModelRows rows = effect::GlassRows(model);
    const QString kpi = K("p,i");
    const QString kp0i = K("p0,i");
    switch (model) {
    case 1: return Simplified(rows, KGlass(), KGlass0());
    case 2: return Sampath(rows, KGlass(), KGlass0());
    // Each monomer is limited separately, against its own critical free volume Vf,c,i.
    case 3:
        return Picture({QStringLiteral("monomer <i>i</i> while ") + kVf + QStringLiteral(" &lt; ") + kVfci + QStringLiteral(":"),
                        kpi + QStringLiteral(" = ") + kp0i + QStringLiteral(" · exp(−") + Coefficient('A') + QStringLiteral(" (1/") + kVf +
                            QStringLiteral(" − 1/") + kVfci + QStringLiteral("))")},
                       Legend(rows, {kFreeVolumeSymbol}));
    // A single overall kp is reduced once any monomer's own threshold is crossed.
    case 4:
        return Picture({QStringLiteral("once ") + kVf + QStringLiteral(" &lt; ") + kVfci + QStringLiteral(" for any monomer <i>i</i>:"),
                        KGlass() + QStringLiteral(" = ") + KGlass0() + QStringLiteral(" · ") + Coefficient('A') + QStringLiteral(" · exp(−") +
                            Coefficient('B') + QStringLiteral(" ") + kVf + QStringLiteral(")")},
                       Legend(rows, {kFreeVolumeSymbol}));
    // A diffusion constant kD acts in series with kp0,i. kD's exponent is written against the
    // first monomer's critical free volume, Vf,c,1.
    case 5:
        return Picture({QStringLiteral("monomer <i>i</i> while ") + kVf + QStringLiteral(" &lt; ") + kVfci + QStringLiteral(":&nbsp;&nbsp;") +
                            kpi + QStringLiteral(" = ") + kp0i + QStringLiteral(" ") + K("D") + QStringLiteral(" / (") + kp0i +
                            QStringLiteral(" + ") + K("D") + QStringLiteral(")"),
                        K("D") + QStringLiteral(" = 4π <i>N</i><sub>A</sub> ") + Coefficient('A') + QStringLiteral(" · ") + Coefficient('B') +
                            QStringLiteral(" · exp(−") + Coefficient('C') + QStringLiteral(" (1/") + kVf + QStringLiteral(" − 1/") + kVfc +
                            QStringLiteral("<sub>,1</sub>))")},
                       Legend(rows, {{QStringLiteral("<i>N</i><sub>A</sub>"), QStringLiteral("Avogadro's number")}, kFreeVolumeSymbol}));
    default: return {};
    }
}

// Does not use the effect rows. The legend is fixed and names the per-species rows by their
// caption prefixes.
QString FigVf(int model)
{
    const QString sum = kVf + QStringLiteral(" = Σ<sub><i>k</i></sub> φ<sub><i>k</i></sub> ");
    const Symbols where = {
        {QStringLiteral("<i>k</i>"), QStringLiteral("the polymer, each monomer and each solvent")},
        {QStringLiteral("φ<sub><i>k</i></sub>"), QStringLiteral("volume fraction of <i>k</i>")},
        {QStringLiteral("<i>A<sub>k</sub></i>, <i>B<sub>k</sub></i>, <i>T</i><sub>g,<i>k</i></sub>"),
         QStringLiteral("rows \"Coef A - \", \"Coef B - \", \"Glass Temp. \" of <i>k</i>")},
        kTemperatureSymbol};
    // Models 1 and 2 append this lower-bound note as a second line.
    const QString floor = QStringLiteral("a result of 0 or less is taken as 0.001");
    switch (model) {
    // Each species adds A_k plus B_k times T − Tg,k, weighted by its volume fraction.
    case 1:
        return Picture({sum + QStringLiteral("(<i>A<sub>k</sub></i> + <i>B<sub>k</sub></i> (") + kT +
                            QStringLiteral(" − <i>T</i><sub>g,<i>k</i></sub>))"),
                        floor},
                       where);
    // Here A_k multiplies the whole bracket (B_k − Tg,k + T).
    case 2:
        return Picture({sum + QStringLiteral("<i>A<sub>k</sub></i> (<i>B<sub>k</sub></i> − <i>T</i><sub>g,<i>k</i></sub> + ") + kT +
                            QStringLiteral(")"),
                        floor},
                       where);
    case 3:
        // An empty legend, so Picture emits only this one line.
        return Picture({kVf + QStringLiteral(" is not computed: it keeps its value, at least 0.001")}, {});
    default: return {};
    }
}

}  // namespace quarvel::kinetics
