/*
 * Translates Jet SQL text into SQLite SQL. The text is lexed by JetLexer and classified by its
 * leading keywords; DDL kinds stop there. Queries and commands are built into a tree in which each
 * parenthesised group becomes one Node holding its contents. Translator rewrites every level,
 * inner groups first, and write() turns the tree back into text, keeping the original spacing of
 * each token. TranslateJet caches results by input text under a mutex, and TranslateJetSql refuses
 * the DDL kinds.
 */
#include "platform/db/JetSql.h"

#include "platform/db/DbErrors.h"
#include "platform/db/JetLexer.h"
#include "platform/vb/VbError.h"

#include <QHash>
#include <mutex>
#include <optional>
#include <string_view>

namespace db {
namespace {

// A token, or a parenthesised group of nodes.
struct Node {
    // For a group this holds the "(" token, so its space is the blank before the group.
    JetToken tok;
    std::vector<Node> kids; // group contents
    bool group = false;
    bool raw = false;       // generated text, written as it stands
    std::string closeSpace; // blanks before the ")" of a group
    // -1 not yet known, 0 not a boundary word, 1 a boundary word; mutable so isBoundaryWord can
    // fill it through a const reference.
    mutable signed char keyword = -1; // isBoundaryWord, worked out once
};

using Seq = std::vector<Node>;

// Every syntax error reports the whole statement text, not the token at fault.
[[noreturn]] void syntaxError(const QString& sql) { Raise(err::SyntaxError, sql); }

// A plain Word node, matched by isWord and written like a lexed word.
Node word(std::string text, std::string space = {})
{
    Node n;
    n.tok = JetToken{JetToken::Word, std::move(text), std::move(space)};
    return n;
}

// Raw nodes are skipped by isWord and isBoundaryWord and written verbatim, so generated names such
// as jet_add or "LIMIT 5" are never read back as Jet keywords.
Node rawNode(std::string text, std::string space = {})
{
    Node n = word(std::move(text), std::move(space));
    n.raw = true;
    return n;
}

// Carries no leading space; appendArg puts the single blank on the argument after it.
Node comma()
{
    Node n;
    n.tok = JetToken{JetToken::Comma, ",", {}};
    return n;
}

// closeSpace stays empty, so the ")" follows the last argument directly.
Node groupOf(Seq kids, std::string space = {})
{
    Node n;
    n.tok = JetToken{JetToken::LParen, "(", std::move(space)};
    n.group = true;
    n.kids = std::move(kids);
    return n;
}

// Raw nodes never match, even when their text equals the keyword.
bool isWord(const Node& n, std::string_view kw) { return !n.group && !n.raw && JetLexer::is(n.tok, kw); }
bool isSymbol(const Node& n, std::string_view s) { return !n.group && n.tok.kind == JetToken::Symbol && n.tok.text == s; }

// Consumes tokens from i, moving each one into the tree. A nested call returns with i on its ")"
// so the caller can take that token's blank as closeSpace and step past it. A ")" at top level, or
// the end of tokens inside a group, is a syntax error. Example: "a (b) c" gives [a, group[b], c].
Seq buildTree(std::vector<JetToken>& tokens, std::size_t& i, bool nested, const QString& sql)
{
    Seq seq;
    // The top level can never hold more nodes than there are tokens.
    seq.reserve(nested ? 8 : tokens.size());
    while (i < tokens.size()) {
        JetToken& t = tokens[i];
        if (t.kind == JetToken::RParen) {
            if (!nested)
                syntaxError(sql);
            return seq;
        }
        if (t.kind == JetToken::LParen) {
            Node g;
            g.tok = std::move(t);
            g.group = true;
            ++i;
            g.kids = buildTree(tokens, i, true, sql);
            // The inner call ran out of tokens before finding a ")".
            if (i >= tokens.size())
                syntaxError(sql);
            g.closeSpace = std::move(tokens[i].space);
            ++i;
            seq.push_back(std::move(g));
            continue;
        }
        Node n;
        n.tok = std::move(t);
        seq.push_back(std::move(n));
        ++i;
    }
    // Reached the end of the tokens while still inside a group.
    if (nested)
        syntaxError(sql);
    return seq;
}

// Jet and VBA functions, renamed to their jet_ implementations (JetFunctions).
const QHash<QByteArray, const char*>& functionNames()
{
    // Keys are upper case; the plain and "$" forms of a function map to the same jet_ name.
    static const QHash<QByteArray, const char*> names = {
        {"VAL", "jet_val"},       {"CCUR", "jet_ccur"},       {"CLNG", "jet_clng"},
        {"CSTR", "jet_cstr"},     {"IIF", "jet_iif"},         {"MID", "jet_mid"},
        {"MID$", "jet_mid"},      {"LEFT", "jet_left"},       {"LEFT$", "jet_left"},
        {"RIGHT", "jet_right"},   {"RIGHT$", "jet_right"},    {"LEN", "jet_len"},
        {"TRIM", "jet_trim"},     {"TRIM$", "jet_trim"},      {"LTRIM", "jet_ltrim"},
        {"LTRIM$", "jet_ltrim"},  {"RTRIM", "jet_rtrim"},     {"RTRIM$", "jet_rtrim"},
        {"UCASE", "jet_ucase"},   {"UCASE$", "jet_ucase"},    {"LCASE", "jet_lcase"},
        {"LCASE$", "jet_lcase"},  {"ISNUMERIC", "jet_isnumeric"}, {"ISNULL", "jet_isnull"},
        {"NZ", "jet_nz"},         {"FORMAT", "jet_format"},   {"FORMAT$", "jet_format"},
    };
    return names;
}

std::optional<const char*> jetFunction(const std::string& name)
{
    // Upper-casing the key lets "iif", "IIf" and "IIF" all match.
    QByteArray key = QByteArray::fromStdString(name).toUpper();
    const auto it = functionNames().constFind(key);
    if (it == functionNames().constEnd())
        return std::nullopt;
    return *it;
}

// Words that end an operand of "&" or "+": everything of lower precedence.
// Grouped by length, so that a word is compared only with its own length.
const std::vector<std::vector<std::string_view>>& boundaryWords()
{
    // Built once on first call; a static local is initialised only once, even with several
    // threads.
    static const std::vector<std::vector<std::string_view>> byLength = [] {
        static constexpr std::string_view words[] = {
            "AND", "OR", "NOT", "XOR", "EQV", "IMP", "LIKE", "IS", "IN", "BETWEEN", "SELECT", "FROM",
            "WHERE", "SET", "VALUES", "ON", "AS", "ORDER", "GROUP", "BY", "HAVING", "WHEN", "THEN",
            "ELSE", "END", "CASE", "DISTINCT", "ALL", "TOP", "UNION", "INTO", "JOIN", "INNER", "LEFT",
            "RIGHT", "OUTER", "ASC", "DESC", "LIMIT", "UPDATE", "DELETE", "INSERT", "COLLATE",
            "ESCAPE", "EXISTS"};
        // Nine slots, indexed by length, because the longest words ("DISTINCT", "BETWEEN",
        // "COLLATE") have at most eight letters.
        std::vector<std::vector<std::string_view>> v(9);
        for (auto w : words)
            v[w.size()].push_back(w);
        return v;
    }();
    return byLength;
}

bool isBoundaryWord(const Node& n)
{
    if (n.group || n.raw || n.tok.kind != JetToken::Word)
        return false;
    // The first call for a node does the search; later calls read the stored answer.
    if (n.keyword < 0) {
        n.keyword = 0;
        const auto& byLength = boundaryWords();
        // Longer words skip the search, so "DISTINCTROW" (eleven letters) is never a boundary.
        if (n.tok.text.size() < byLength.size())
            for (auto w : byLength[n.tok.text.size()])
                if (JetLexer::is(n.tok, w)) {
                    n.keyword = 1;
                    break;
                }
    }
    return n.keyword == 1;
}

// True for what ends an operand of "&" or "+": commas, semicolons, comparisons, "&" itself and
// lower-precedence keywords. A group never ends one, so a parenthesised part stays inside its
// operand. "+" and "-" are not boundaries; plusChains handles them inside the operand.
bool isBoundary(const Node& n)
{
    if (n.group)
        return false;
    // Generated "COLLATE JET" and "LIMIT n" text ends an operand; generated function names do not.
    if (n.raw)
        return n.tok.text.find("COLLATE") != std::string::npos || n.tok.text.find("LIMIT") != std::string::npos;
    switch (n.tok.kind) {
    case JetToken::Comma:
    case JetToken::Semicolon: return true;
    case JetToken::Symbol: {
        const std::string& s = n.tok.text;
        return s == "=" || s == "<>" || s == "<" || s == ">" || s == "<=" || s == ">=" || s == "!=" || s == "&";
    }
    case JetToken::Word: return isBoundaryWord(n);
    default: return false;
    }
}

// True when a node can stand left of a binary "+" or "-". In "a - -1" the second "-" follows a
// Symbol, so it is a unary sign and stays in its term.
bool endsOperand(const Node& n)
{
    if (n.group || n.raw)
        return true;
    switch (n.tok.kind) {
    case JetToken::Word: return !isBoundaryWord(n);
    case JetToken::Bracket:
    case JetToken::String:
    case JetToken::Number:
    case JetToken::Date:
    case JetToken::Param: return true;
    default: return false;
    }
}

// Arguments follow "(" directly, or ", " which appendArg supplies.
void trimLeadingSpace(Seq& s)
{
    if (!s.empty())
        s.front().tok.space.clear();
}

// Jet date literal #m/d/yyyy [h:nn[:ss] [AM|PM]]# or #yyyy-mm-dd [...]# to ISO text.
std::string isoDate(const std::string& jet, const QString& sql)
{
    // Split on blanks: date, then optional time, then optional AM/PM. Example "1/2/25 3:04 PM"
    // gives m 1, d 2, y 2025, h 15 and the result '2025-01-02 15:04:00'.
    const QString text = QString::fromStdString(jet).trimmed();
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        syntaxError(sql);
    int y = 0, m = 0, d = 0;
    bool ok1 = false, ok2 = false, ok3 = false;
    const QString& date = parts.at(0);
    if (date.contains(u'-')) {
        const QStringList f = date.split(u'-');
        if (f.size() == 3) {
            y = f[0].toInt(&ok1);
            m = f[1].toInt(&ok2);
            d = f[2].toInt(&ok3);
        }
    } else {
        const QStringList f = date.split(u'/');
        if (f.size() == 3) {
            m = f[0].toInt(&ok1);
            d = f[1].toInt(&ok2);
            y = f[2].toInt(&ok3);
        }
    }
    // Any of the three date fields failing to parse, or a month or day out of range, is a syntax
    // error.
    if (!(ok1 && ok2 && ok3) || m < 1 || m > 12 || d < 1 || d > 31)
        syntaxError(sql);
    // Two-digit years 0 to 29 fall in the 2000s and 30 to 99 in the 1900s.
    if (y < 100)
        y += y < 30 ? 2000 : 1900;
    QString out = QStringLiteral("%1-%2-%3").arg(y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
    if (parts.size() > 1) {
        const QStringList t = parts.at(1).split(u':');
        // Time fields that are missing read as 0, so "3:04" gets seconds 00.
        int h = t.value(0).toInt();
        const int mi = t.value(1).toInt();
        const int s = t.value(2).toInt();
        if (parts.size() > 2) {
            const QString ampm = parts.at(2).toUpper();
            if (ampm == QLatin1String("PM") && h < 12)
                h += 12;
            else if (ampm == QLatin1String("AM") && h == 12)
                h = 0;
        }
        out += QStringLiteral(" %1:%2:%3").arg(h, 2, 10, QLatin1Char('0')).arg(mi, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    }
    // Wrapped as a SQLite string literal; the caller marks the node raw, so write() adds no
    // COLLATE JET after it.
    return "'" + out.toStdString() + "'";
}

class Translator {
public:
    // The source text is kept only to be reported in syntax errors.
    explicit Translator(const QString& sql) : m_sql(sql) {}

    // Children first, so each enclosing level sees an already rewritten group as one opaque
    // operand. The order matters: rewriteTokens makes function names raw before the chain
    // rewrites, and concatChains runs before plusChains because "&" binds looser than "+". top is
    // true only for the whole statement; rewriteUpdate runs only there.
    void process(Seq& seq, bool top)
    {
        for (Node& n : seq)
            if (n.group)
                process(n.kids, false);
        rewriteTokens(seq);
        if (!seq.empty() && isWord(seq.front(), "DELETE"))
            rewriteDelete(seq);
        concatChains(seq);
        plusChains(seq);
        collateOrderBy(seq);
        topToLimit(seq, top);
        if (top && !seq.empty() && isWord(seq.front(), "UPDATE"))
            rewriteUpdate(seq);
    }

private:
    // A word followed by a group, and not after a dot, is a function call; a known one becomes its
    // raw jet_ name. Words beside a dot are parts of qualified names and are left alone, so a
    // column named True or Mod keeps its name.
    void rewriteTokens(Seq& seq)
    {
        for (std::size_t i = 0; i < seq.size(); ++i) {
            Node& n = seq[i];
            if (n.group || n.raw)
                continue;
            const bool afterDot = i > 0 && !seq[i - 1].group && seq[i - 1].tok.kind == JetToken::Dot;
            const bool beforeDot = i + 1 < seq.size() && !seq[i + 1].group && seq[i + 1].tok.kind == JetToken::Dot;
            if (n.tok.kind == JetToken::Word) {
                if (i + 1 < seq.size() && seq[i + 1].group && !afterDot) {
                    if (auto f = jetFunction(n.tok.text)) {
                        n.tok.text = *f;
                        n.raw = true;
                        continue;
                    }
                }
                if (afterDot || beforeDot)
                    continue;
                if (JetLexer::is(n.tok, "TRUE") || JetLexer::is(n.tok, "FALSE")) {
                    // Jet's True is -1, written as a number.
                    n.tok.text = JetLexer::is(n.tok, "TRUE") ? "-1" : "0";
                    n.tok.kind = JetToken::Number;
                } else if (JetLexer::is(n.tok, "MOD")) {
                    n.tok.kind = JetToken::Symbol;
                    n.tok.text = "%";
                } else if (JetLexer::is(n.tok, "DISTINCTROW")) {
                    // The rows of one table are distinct records already; over
                    // joins Jet's record-level DISTINCTROW is kept as ALL.
                    n.tok.text = "ALL";
                }
            } else if (n.tok.kind == JetToken::Date) {
                // A Date token becomes a quoted ISO text literal.
                n.tok.text = isoDate(n.tok.text, m_sql);
                n.raw = true;
            }
        }
    }

    // DELETE * FROM t, DELETE t.* FROM t -> DELETE FROM t.
    void rewriteDelete(Seq& seq)
    {
        // Scanning starts after DELETE. Everything up to FROM is dropped and FROM gets a single
        // blank; with FROM right after DELETE, or no FROM, nothing changes.
        std::size_t from = 1;
        while (from < seq.size() && !isWord(seq[from], "FROM"))
            ++from;
        if (from < seq.size() && from > 1) {
            seq[from].tok.space = " ";
            seq.erase(seq.begin() + 1, seq.begin() + std::ptrdiff_t(from));
        }
    }

    // Index of the first boundary at or after from, or seq.size() when there is none.
    std::size_t operandEnd(const Seq& seq, std::size_t from) const
    {
        std::size_t r = from;
        while (r < seq.size() && !isBoundary(seq[r]))
            ++r;
        return r;
    }

    // a & b & c -> jet_concat(a, b, c): Jet joins texts with Null as "" and
    // "&" binds looser than arithmetic, unlike SQLite's "||".
    void concatChains(Seq& seq)
    {
        // For each "&", walks left to the previous boundary for the first operand, then collects
        // operands while "&" continues. Each operand goes through plusChains, so "+" binds
        // tighter. Example "SELECT a & b + 1 FROM t" becomes "SELECT jet_concat(a, jet_add(b, 1))
        // FROM t".
        for (std::size_t i = 0; i < seq.size(); ++i) {
            if (!isSymbol(seq[i], "&"))
                continue;
            std::size_t l = i;
            while (l > 0 && !isBoundary(seq[l - 1]))
                --l;
            // An "&" with nothing before it at this level.
            if (l == i)
                syntaxError(m_sql);
            Seq args;
            Seq first(seq.begin() + std::ptrdiff_t(l), seq.begin() + std::ptrdiff_t(i));
            // The chain's leading blank moves to the jet_concat name.
            const std::string space = first.front().tok.space;
            trimLeadingSpace(first);
            plusChains(first);
            appendArg(args, std::move(first));
            std::size_t j = i;
            while (j < seq.size() && isSymbol(seq[j], "&")) {
                const std::size_t r = operandEnd(seq, j + 1);
                // An "&" with no operand after it.
                if (r == j + 1)
                    syntaxError(m_sql);
                Seq operand(seq.begin() + std::ptrdiff_t(j + 1), seq.begin() + std::ptrdiff_t(r));
                trimLeadingSpace(operand);
                plusChains(operand);
                appendArg(args, std::move(operand));
                j = r;
            }
            Node call = rawNode("jet_concat", space);
            Node g = groupOf(std::move(args));
            seq.erase(seq.begin() + std::ptrdiff_t(l), seq.begin() + std::ptrdiff_t(j));
            seq.insert(seq.begin() + std::ptrdiff_t(l), std::move(g));
            seq.insert(seq.begin() + std::ptrdiff_t(l), std::move(call));
            // Points at the new group; the loop's ++i then continues after it, so the inserted
            // nodes are not scanned again.
            i = l + 1;
        }
    }

    // Puts ", " between arguments; the first argument goes in unchanged.
    static void appendArg(Seq& args, Seq operand)
    {
        if (!args.empty()) {
            args.push_back(comma());
            if (!operand.empty())
                operand.front().tok.space = " ";
        }
        for (Node& n : operand)
            args.push_back(std::move(n));
    }

    // a + b -> jet_add(a, b): Jet's "+" joins two texts and adds numbers.
    void plusChains(Seq& seq)
    {
        // Walks the operands lying between boundaries and rewrites only those holding a binary
        // "+". Each is folded left to right: "+" wraps the result so far and the next term in
        // jet_add, and "-" stays a plain minus. Example "a + b - c + d" gives jet_add(jet_add(a,
        // b) - c, d).
        std::size_t i = 0;
        while (i < seq.size()) {
            if (isBoundary(seq[i])) {
                ++i;
                continue;
            }
            const std::size_t s = i;
            const std::size_t e = operandEnd(seq, s);
            bool hasPlus = false;
            for (std::size_t p = s + 1; p < e; ++p)
                if (isSymbol(seq[p], "+") && endsOperand(seq[p - 1]))
                    hasPlus = true;
            if (!hasPlus) {
                i = e;
                continue;
            }
            Seq acc;
            Seq term;
            std::string pendingOp;
            std::string pendingSpace;
            // With no pending operator the term is the first one and simply becomes the result so
            // far.
            auto flush = [&]() {
                if (pendingOp.empty()) {
                    acc = std::move(term);
                } else if (pendingOp == "+") {
                    // The chain's leading blank moves to the jet_add name.
                    const std::string space = acc.empty() ? std::string() : acc.front().tok.space;
                    trimLeadingSpace(acc);
                    Seq args = std::move(acc);
                    trimLeadingSpace(term);
                    appendArg(args, std::move(term));
                    acc.clear();
                    acc.push_back(rawNode("jet_add", space));
                    acc.push_back(groupOf(std::move(args)));
                } else {
                    Node minus;
                    minus.tok = JetToken{JetToken::Symbol, "-", pendingSpace};
                    acc.push_back(std::move(minus));
                    for (Node& n : term)
                        acc.push_back(std::move(n));
                }
                term.clear();
            };
            for (std::size_t p = s; p < e; ++p) {
                // Binary only when the node before it can end an operand; otherwise the sign
                // belongs to the term.
                const bool binary = p > s && endsOperand(seq[p - 1]);
                if (binary && (isSymbol(seq[p], "+") || isSymbol(seq[p], "-"))) {
                    if (term.empty())
                        syntaxError(m_sql);
                    flush();
                    pendingOp = seq[p].tok.text;
                    pendingSpace = seq[p].tok.space;
                } else {
                    term.push_back(seq[p]);
                }
            }
            // A trailing operator, as in "a +", leaves the last term empty.
            if (term.empty())
                syntaxError(m_sql);
            flush();
            const std::size_t produced = acc.size();
            seq.erase(seq.begin() + std::ptrdiff_t(s), seq.begin() + std::ptrdiff_t(e));
            seq.insert(seq.begin() + std::ptrdiff_t(s), std::make_move_iterator(acc.begin()), std::make_move_iterator(acc.end()));
            // Continues after the rewritten nodes.
            i = s + produced;
        }
    }

    static bool isName(const Node& n)
    {
        return !n.group && !n.raw && (n.tok.kind == JetToken::Word || n.tok.kind == JetToken::Bracket);
    }

    // ORDER BY terms that are not plain columns get the text collation, which
    // SQLite would otherwise take as binary for expressions.
    void collateOrderBy(Seq& seq)
    {
        // Only the first ORDER BY at this level is handled; ORDER BY inside a group is handled by
        // that group's own process call. Terms are split on commas up to LIMIT or ";". A term
        // other than a single name, a number or a two-part dotted name gets "COLLATE JET" before
        // its ASC or DESC. Example: "ORDER BY jet_len(x) DESC" becomes "ORDER BY jet_len(x)
        // COLLATE JET DESC". A bare number stays as it is; SQLite reads it as a result-column
        // position.
        for (std::size_t i = 0; i + 1 < seq.size(); ++i) {
            if (!isWord(seq[i], "ORDER") || !isWord(seq[i + 1], "BY"))
                continue;
            std::size_t p = i + 2;
            while (p < seq.size() && !isWord(seq[p], "LIMIT") && seq[p].tok.kind != JetToken::Semicolon) {
                std::size_t e = p;
                while (e < seq.size() && !(seq[e].tok.kind == JetToken::Comma && !seq[e].group) && !isWord(seq[e], "LIMIT")
                       && !(seq[e].tok.kind == JetToken::Semicolon && !seq[e].group))
                    ++e;
                std::size_t termEnd = e;
                if (termEnd > p && (isWord(seq[termEnd - 1], "ASC") || isWord(seq[termEnd - 1], "DESC")))
                    --termEnd;
                const std::size_t len = termEnd - p;
                const bool plain = (len == 1 && (isName(seq[p]) || seq[p].tok.kind == JetToken::Number))
                    || (len == 3 && isName(seq[p]) && seq[p + 1].tok.kind == JetToken::Dot && isName(seq[p + 2]));
                if (!plain && len > 0) {
                    seq.insert(seq.begin() + std::ptrdiff_t(termEnd), rawNode("COLLATE JET", " "));
                    // The insertion shifts the comma or end marker one place to the right.
                    ++e;
                }
                p = e < seq.size() && seq[e].tok.kind == JetToken::Comma ? e + 1 : e;
            }
            return;
        }
    }

    // SELECT [DISTINCT] TOP n ... -> SELECT [DISTINCT] ... LIMIT n
    void topToLimit(Seq& seq, bool top)
    {
        // Each SELECT at this level may carry TOP n after an optional DISTINCT or ALL. TOP and n
        // are removed, and the next token takes TOP's blank. A second TOP at the same level, or
        // TOP n PERCENT, is a syntax error. Example "SELECT TOP 5 a FROM t" becomes "SELECT a FROM
        // t LIMIT 5".
        std::optional<std::string> limit;
        for (std::size_t i = 0; i < seq.size(); ++i) {
            if (!isWord(seq[i], "SELECT"))
                continue;
            std::size_t t = i + 1;
            if (t < seq.size() && (isWord(seq[t], "DISTINCT") || isWord(seq[t], "ALL")))
                ++t;
            if (t + 1 < seq.size() && isWord(seq[t], "TOP") && seq[t + 1].tok.kind == JetToken::Number && !seq[t + 1].group) {
                if (limit || (t + 2 < seq.size() && isWord(seq[t + 2], "PERCENT")))
                    syntaxError(m_sql);
                limit = seq[t + 1].tok.text;
                if (t + 2 < seq.size())
                    seq[t + 2].tok.space = seq[t].tok.space;
                seq.erase(seq.begin() + std::ptrdiff_t(t), seq.begin() + std::ptrdiff_t(t + 2));
            }
        }
        if (!limit)
            return;
        // With a UNION, the single trailing LIMIT would bind to the whole compound, so the
        // statement is refused.
        for (const Node& n : seq)
            if (isWord(n, "UNION"))
                syntaxError(m_sql);
        std::size_t end = seq.size();
        // At top level the LIMIT goes before trailing ";" tokens; inside a group it goes at the
        // end, before the group's ")".
        if (top)
            while (end > 0 && !seq[end - 1].group && seq[end - 1].tok.kind == JetToken::Semicolon)
                --end;
        seq.insert(seq.begin() + std::ptrdiff_t(end), rawNode("LIMIT " + *limit, " "));
    }

    // Upper-cased so table names and qualifiers compare without regard to case.
    static std::string nameOf(const Node& n) { return QString::fromStdString(n.tok.text).toUpper().toStdString(); }

    // UPDATE a, b SET x = b.y WHERE ... -> UPDATE a SET x = b.y FROM b WHERE ...
    // SQLite takes no table name before a SET column, so it is dropped; the
    // table it names is the one updated.
    void rewriteUpdate(Seq& seq)
    {
        // Without SET the statement is left unchanged; WHERE, or the end, marks where the
        // assignments stop.
        std::size_t set = 1;
        while (set < seq.size() && !isWord(seq[set], "SET"))
            ++set;
        if (set >= seq.size())
            return;
        std::size_t whereAt = set + 1;
        while (whereAt < seq.size() && !isWord(seq[whereAt], "WHERE"))
            ++whereAt;

        std::string qualifier;
        // Walks the SET assignments comma by comma. "t.col =" loses its "t." and the first
        // qualifier seen is remembered as the table being updated. The remaining column takes the
        // qualifier's blank, and whereAt moves back with the two erased nodes.
        for (std::size_t p = set + 1; p < whereAt;) {
            if (p + 3 < whereAt && isName(seq[p]) && seq[p + 1].tok.kind == JetToken::Dot && !seq[p + 1].group
                && isName(seq[p + 2]) && isSymbol(seq[p + 3], "=")) {
                if (qualifier.empty())
                    qualifier = nameOf(seq[p]);
                seq[p + 2].tok.space = seq[p].tok.space;
                seq.erase(seq.begin() + std::ptrdiff_t(p), seq.begin() + std::ptrdiff_t(p + 2));
                whereAt -= 2;
            }
            while (p < whereAt && !(seq[p].tok.kind == JetToken::Comma && !seq[p].group))
                ++p;
            ++p;
        }

        // Splits the table references between UPDATE and SET on commas; "UPDATE a, b AS x SET"
        // gives [a] and [b AS x].
        std::vector<Seq> refs(1);
        for (std::size_t p = 1; p < set; ++p) {
            if (seq[p].tok.kind == JetToken::Comma && !seq[p].group)
                refs.emplace_back();
            else
                refs.back().push_back(seq[p]);
        }
        // A single table needs no FROM, so only the qualifier stripping applies.
        if (refs.size() < 2)
            return;
        // The target is the reference whose first or last token, table name or trailing alias,
        // matches the qualifier; if there is no qualifier or no match, it is the first reference.
        std::size_t target = 0;
        if (!qualifier.empty())
            for (std::size_t r = 0; r < refs.size(); ++r)
                if (!refs[r].empty() && (nameOf(refs[r].front()) == qualifier || nameOf(refs[r].back()) == qualifier))
                    target = r;

        // Rebuilds the statement as UPDATE target SET ... FROM the others WHERE .... Example
        // "UPDATE a, b SET a.x = b.y WHERE a.id = b.id" becomes "UPDATE a SET x = b.y FROM b WHERE
        // a.id = b.id".
        Seq out;
        out.push_back(seq[0]);
        Seq t = refs[target];
        if (!t.empty())
            t.front().tok.space = " ";
        for (Node& n : t)
            out.push_back(std::move(n));
        for (std::size_t p = set; p < whereAt; ++p)
            out.push_back(seq[p]);
        out.push_back(word("FROM", " "));
        bool firstRef = true;
        for (std::size_t r = 0; r < refs.size(); ++r) {
            if (r == target)
                continue;
            if (!firstRef)
                out.push_back(comma());
            Seq ref = refs[r];
            if (!ref.empty())
                ref.front().tok.space = " ";
            for (Node& n : ref)
                out.push_back(std::move(n));
            firstRef = false;
        }
        for (std::size_t p = whereAt; p < seq.size(); ++p)
            out.push_back(seq[p]);
        seq = std::move(out);
    }

    QString m_sql;
};

// Writes each node's leading blank and then its text, so the output keeps the input's spacing. A
// group writes its contents and closeSpace inside "(" and ")".
void write(const Seq& seq, std::string& out)
{
    for (const Node& n : seq) {
        out += n.tok.space;
        if (n.group) {
            out += '(';
            write(n.kids, out);
            out += n.closeSpace;
            out += ')';
            continue;
        }
        if (n.raw) {
            out += n.tok.text;
            continue;
        }
        switch (n.tok.kind) {
        case JetToken::Bracket:
            out += '[';
            out += n.tok.text;
            out += ']';
            break;
        // The token text has no quotes; it is re-quoted with embedded quotes doubled and given
        // COLLATE JET, so comparisons with a literal use the Jet collation. Example: It's becomes
        // 'It''s' COLLATE JET.
        case JetToken::String:
            out += '\'';
            for (char c : n.tok.text) {
                if (c == '\'')
                    out += '\'';
                out += c;
            }
            out += "' COLLATE JET";
            break;
        default: out += n.tok.text; break;
        }
    }
}

// Decides from the leading keywords alone. Leading "(" tokens are skipped, so "(SELECT ...) UNION
// ..." is a Query; anything else not matched, INSERT, UPDATE and DELETE among them, is a Command.
JetStatementKind classify(const std::vector<JetToken>& t)
{
    auto at = [&](std::size_t i, std::string_view kw) { return i < t.size() && JetLexer::is(t[i], kw); };
    if (at(0, "CREATE")) {
        if (at(1, "TABLE"))
            return JetStatementKind::CreateTable;
        if (at(1, "INDEX") || (at(1, "UNIQUE") && at(2, "INDEX")))
            return JetStatementKind::CreateIndex;
    }
    if (at(0, "ALTER") && at(1, "TABLE"))
        return JetStatementKind::AlterTable;
    if (at(0, "DROP") && at(1, "TABLE"))
        return JetStatementKind::DropTable;
    if (at(0, "DROP") && at(1, "INDEX"))
        return JetStatementKind::DropIndex;
    std::size_t i = 0;
    while (i < t.size() && t[i].kind == JetToken::LParen)
        ++i;
    if (at(i, "SELECT"))
        return JetStatementKind::Query;
    return JetStatementKind::Command;
}

} // namespace

JetTranslation TranslateJetNoCache(const QString& jetSql)
{
    const QByteArray utf8 = jetSql.toUtf8();
    // The lexer works on the UTF-8 bytes of the text.
    std::vector<JetToken> tokens = JetLexer::lex(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    JetTranslation result;
    result.kind = classify(tokens);
    // DDL kinds come back with empty sql, to be handled by JetDdl.
    if (result.kind != JetStatementKind::Query && result.kind != JetStatementKind::Command)
        return result;

    // Trailing ";" (one or several) ends the statement; a ";" elsewhere is
    // left in place so that running the text refuses the second statement.
    while (!tokens.empty() && tokens.back().kind == JetToken::Semicolon)
        tokens.pop_back();

    std::size_t i = 0;
    Seq seq = buildTree(tokens, i, false, jetSql);
    Translator(jetSql).process(seq, true);
    // Extra room for the names and clauses the rewrites insert.
    result.sql.reserve(std::size_t(utf8.size()) + 64);
    write(seq, result.sql);
    return result;
}

JetTranslation TranslateJet(const QString& jetSql)
{
    // Lookup and insert each hold the mutex, but translation runs outside it. Two threads may
    // translate the same text; the later insert replaces the entry with an equal result. A
    // translation that raises an error is not cached.
    static std::mutex mutex;
    static QHash<QString, JetTranslation> cache;
    {
        std::lock_guard lock(mutex);
        const auto it = cache.constFind(jetSql);
        if (it != cache.constEnd())
            return *it;
    }
    JetTranslation t = TranslateJetNoCache(jetSql);
    std::lock_guard lock(mutex);
    // Past 4096 entries the whole cache is dropped rather than trimmed.
    if (cache.size() > 4096)
        cache.clear();
    cache.insert(jetSql, t);
    return t;
}

std::string TranslateJetSql(const QString& jetSql)
{
    JetTranslation t = TranslateJet(jetSql);
    // DDL has no SQLite text here, so it is reported as a syntax error.
    if (t.kind != JetStatementKind::Query && t.kind != JetStatementKind::Command)
        Raise(err::SyntaxError, jetSql);
    return std::move(t.sql);
}

QString JetName(const QString& name)
{
    // An empty name, or one holding "[" or "]", raises an invalid call error through
    // vb::ThrowInvalidCall.
    if (name.isEmpty() || name.contains(QLatin1Char('[')) || name.contains(QLatin1Char(']')))
        vb::ThrowInvalidCall(QStringLiteral("JetName"));
    return QLatin1Char('[') + name + QLatin1Char(']');
}

} // namespace db
