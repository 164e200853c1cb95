/*
 * Parses a program text into a tree once, then walks that tree at each cycle. The constructor cuts
 * the text into tokens, and a recursive descent parser fills the variable and timer tables and the
 * list of instructions. Cycle stores the time and executes that list in order. Variables and
 * timers live in maps that outlast the cycle, which is how steps, edges and delays carry over to
 * the next one. A caller sets inputs by name, calls Cycle, then reads outputs by name.
 */
#pragma once
// A small interpreter of the Structured Text the export writes, for the tests: declarations with
// their initial values, assignments, IF ... THEN ... END_IF, REPEAT ... UNTIL ... END_REPEAT,
// calls of TON and TOF, AND, OR, NOT,
// comparisons, + and -, MAX, TRUE, FALSE, whole numbers and TIME literals. A cycle runs the body
// once at a given time, as a controller's task does; TON and TOF follow the standard's timing
// (the time of the call in which IN changed is their start). Anything else fails the test that
// reads it, so the export cannot drift into forms it was not checked in.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class MiniSt {
 public:
  explicit MiniSt(const std::string& texte) {
    Decouper(texte);
    Programme();
  }

  // The value of a variable (a BOOL as 0 or 1); a located one is set before a cycle.
  int64_t& operator[](const std::string& nom) { return variables_[nom]; }
  // Looks a name up without creating it, whereas operator[] adds an unknown name with the value 0.
  bool Existe(const std::string& nom) const { return variables_.count(nom) != 0; }
  const std::vector<std::string>& Locales() const { return locales_; }

  // The time is in milliseconds, the unit Duree gives to TIME literals. It stays fixed for the
  // whole cycle and must not go backwards between cycles, since the timers subtract their start
  // from it.
  void Cycle(int64_t maintenant) {
    maintenant_ = maintenant;
    for (const auto& i : corps_) Executer(*i);
  }

 private:
  // Args is empty for a leaf, holds one operand for NOT and two for the other operators.
  struct TExpr {
    std::string Op;  // "v" variable, "n" number, "m" member, or an operator
    std::string Nom, Membre;
    int64_t Valeur = 0;
    std::vector<std::unique_ptr<TExpr>> Args;
  };
  // Expr is the assigned value, the IF condition or the UNTIL condition. In and Pt are filled for
  // a CALL, and Dedans holds the body of an IF or REPEAT.
  struct TInstr {
    std::string Genre;  // ":=", "IF", "REPEAT", "CALL"
    std::string Nom;
    std::unique_ptr<TExpr> Expr, In, Pt;
    std::vector<std::unique_ptr<TInstr>> Dedans;
  };
  // Marche says that a delay is being counted, from the time kept in Depart; Et is the elapsed
  // time, capped at the preset.
  struct TBloc {  // a TON or TOF instance
    bool Ton = true, In = false, Q = false, Marche = false;
    int64_t Et = 0, Depart = 0;
  };

  std::vector<std::string> jetons_;
  size_t i_ = 0;
  std::map<std::string, int64_t> variables_;
  std::map<std::string, TBloc> blocs_;
  std::vector<std::string> locales_;  // the located variables, in their order
  std::vector<std::unique_ptr<TInstr>> corps_;
  int64_t maintenant_ = 0;

  void Decouper(const std::string& t) {
    for (size_t k = 0; k < t.size();) {
      const char c = t[k];
      if (std::isspace(static_cast<unsigned char>(c))) {
        ++k;
      } else if (t.compare(k, 2, "(*") == 0) {
        // Comments do not nest: the first closing mark ends one, and an unclosed comment swallows
        // the rest of the text.
        const size_t fin = t.find("*)", k + 2);
        k = fin == std::string::npos ? t.size() : fin + 2;
      } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '%') {
        // A dot is kept inside a token only when it starts with %, so %IX0.0 is one token while a
        // timer member such as A.Q gives three, as Primaire expects. The # keeps T#10ms whole.
        size_t f = k;
        while (f < t.size() && (std::isalnum(static_cast<unsigned char>(t[f])) || t[f] == '_' ||
                                t[f] == '#' || t[f] == '%' || (t[f] == '.' && t[k] == '%')))
          ++f;
        jetons_.push_back(t.substr(k, f - k));
        k = f;
      } else if (t.compare(k, 2, ":=") == 0 || t.compare(k, 2, ">=") == 0 ||
                 t.compare(k, 2, "<=") == 0 || t.compare(k, 2, "<>") == 0) {
        jetons_.push_back(t.substr(k, 2));
        k += 2;
      } else {
        jetons_.push_back(std::string(1, c));
        ++k;
      }
    }
  }
  // Past the end this gives an empty string, which matches no keyword or sign the parser looks
  // for.
  const std::string& Vu() const {
    static const std::string fin;
    return i_ < jetons_.size() ? jetons_[i_] : fin;
  }
  std::string Prendre() { return i_ < jetons_.size() ? jetons_[i_++] : std::string(); }
  // The token is consumed even when it is the wrong one, so parsing moves on after a reported
  // mismatch.
  void Attendre(const std::string& j) {
    const std::string vu = Prendre();
    if (vu != j) ADD_FAILURE() << "expected '" << j << "', read '" << vu << "' at token " << i_;
  }

  static int64_t Duree(const std::string& t) {  // T#1m30s500ms
    int64_t ms = 0;
    // Starts after the T# prefix and adds up number and unit pairs: T#1m30s500ms gives 60000 +
    // 30000 + 500 = 90500.
    size_t k = 2;
    while (k < t.size()) {
      size_t f = k;
      while (f < t.size() && std::isdigit(static_cast<unsigned char>(t[f]))) ++f;
      const int64_t n = std::stoll(t.substr(k, f - k));
      size_t g = f;
      while (g < t.size() && std::isalpha(static_cast<unsigned char>(t[g]))) ++g;
      const std::string u = t.substr(f, g - f);
      ms += u == "h" ? n * 3600000 : u == "m" ? n * 60000 : u == "s" ? n * 1000 : n;
      if (u != "h" && u != "m" && u != "s" && u != "ms") ADD_FAILURE() << "unit " << u;
      k = g;
    }
    return ms;
  }

  void Programme() {
    while (i_ < jetons_.size() && Vu() != "PROGRAM") ++i_;
    Attendre("PROGRAM");
    Prendre();
    while (Vu() == "VAR") {
      Prendre();
      while (Vu() != "END_VAR" && i_ < jetons_.size()) Declaration();
      Attendre("END_VAR");
    }
    while (Vu() != "END_PROGRAM" && i_ < jetons_.size()) corps_.push_back(Instruction());
    Attendre("END_PROGRAM");
  }

  void Declaration() {
    const std::string nom = Prendre();
    if (Vu() == "AT") {
      // Drops AT and then the address itself; tests reach a located variable by its name alone.
      Prendre();
      Prendre();
      locales_.push_back(nom);
    }
    Attendre(":");
    const std::string type = Prendre();
    int64_t valeur = 0;
    if (Vu() == ":=") {
      Prendre();
      const std::string v = Prendre();
      valeur = v == "TRUE" ? 1 : v == "FALSE" ? 0 : std::stoll(v);
    }
    Attendre(";");
    if (type == "TON" || type == "TOF")
      blocs_[nom].Ton = type == "TON";
    else if (type == "BOOL" || type == "INT")
      variables_[nom] = valeur;
    else
      ADD_FAILURE() << "type " << type;
  }

  std::unique_ptr<TInstr> Instruction() {
    auto i = std::make_unique<TInstr>();
    if (Vu() == "IF") {
      Prendre();
      i->Genre = "IF";
      i->Expr = Ou();
      Attendre("THEN");
      while (Vu() != "END_IF" && i_ < jetons_.size()) i->Dedans.push_back(Instruction());
      Attendre("END_IF");
      Attendre(";");
      return i;
    }
    if (Vu() == "REPEAT") {
      Prendre();
      i->Genre = "REPEAT";
      while (Vu() != "UNTIL" && i_ < jetons_.size()) i->Dedans.push_back(Instruction());
      Attendre("UNTIL");
      i->Expr = Ou();
      Attendre("END_REPEAT");
      Attendre(";");
      return i;
    }
    i->Nom = Prendre();
    if (Vu() == "(") {
      Prendre();
      i->Genre = "CALL";
      Attendre("IN");
      Attendre(":=");
      i->In = Ou();
      Attendre(",");
      Attendre("PT");
      Attendre(":=");
      i->Pt = Ou();
      Attendre(")");
      // Declarations are parsed before the body, so an undeclared name can be reported here,
      // before any cycle runs.
      if (!blocs_.count(i->Nom)) ADD_FAILURE() << "call of undeclared " << i->Nom;
    } else {
      i->Genre = ":=";
      Attendre(":=");
      i->Expr = Ou();
      if (!variables_.count(i->Nom)) ADD_FAILURE() << "assignment to undeclared " << i->Nom;
    }
    Attendre(";");
    return i;
  }

  std::unique_ptr<TExpr> Binaire(std::string op, std::unique_ptr<TExpr> a,
                                 std::unique_ptr<TExpr> b) {
    auto e = std::make_unique<TExpr>();
    e->Op = std::move(op);
    e->Args.push_back(std::move(a));
    e->Args.push_back(std::move(b));
    return e;
  }
  // The lowest priority comes first: Ou calls Et, then Comparaison, Somme, Unaire and Primaire, so
  // a OR b AND c groups as a OR (b AND c). The loops group from the left: 5 - 2 - 1 gives 2.
  std::unique_ptr<TExpr> Ou() {
    auto a = Et();
    while (Vu() == "OR") {
      Prendre();
      a = Binaire("OR", std::move(a), Et());
    }
    return a;
  }
  std::unique_ptr<TExpr> Et() {
    auto a = Comparaison();
    while (Vu() == "AND") {
      Prendre();
      a = Binaire("AND", std::move(a), Comparaison());
    }
    return a;
  }
  std::unique_ptr<TExpr> Comparaison() {
    auto a = Somme();
    for (const char* op : {">=", "<=", "<>", "=", "<", ">"})
      if (Vu() == op) {
        Prendre();
        return Binaire(op, std::move(a), Somme());
      }
    return a;
  }
  std::unique_ptr<TExpr> Somme() {
    auto a = Unaire();
    while (Vu() == "+" || Vu() == "-") {
      const std::string op = Prendre();
      a = Binaire(op, std::move(a), Unaire());
    }
    return a;
  }
  // NOT binds tighter than a comparison: NOT a = b reads as (NOT a) = b.
  std::unique_ptr<TExpr> Unaire() {
    if (Vu() == "NOT") {
      Prendre();
      auto e = std::make_unique<TExpr>();
      e->Op = "NOT";
      e->Args.push_back(Unaire());
      return e;
    }
    return Primaire();
  }
  std::unique_ptr<TExpr> Primaire() {
    auto e = std::make_unique<TExpr>();
    const std::string j = Prendre();
    if (j == "(") {
      e = Ou();
      Attendre(")");
    } else if (j == "TRUE" || j == "FALSE") {
      e->Op = "n";
      e->Valeur = j == "TRUE";
    } else if (j.rfind("T#", 0) == 0) {
      e->Op = "n";
      e->Valeur = Duree(j);
    } else if (!j.empty() && std::isdigit(static_cast<unsigned char>(j[0]))) {
      e->Op = "n";
      e->Valeur = std::stoll(j);
    } else if (j == "MAX") {
      Attendre("(");
      auto a = Ou();
      Attendre(",");
      auto b = Ou();
      Attendre(")");
      e = Binaire("MAX", std::move(a), std::move(b));
    } else if (Vu() == ".") {
      Prendre();
      e->Op = "m";
      e->Nom = j;
      e->Membre = Prendre();
      if (!blocs_.count(j)) ADD_FAILURE() << "member of undeclared " << j;
    } else {
      e->Op = "v";
      e->Nom = j;
      if (!variables_.count(j)) ADD_FAILURE() << "undeclared " << j;
    }
    return e;
  }

  int64_t Valeur(const TExpr& e) {
    if (e.Op == "n") return e.Valeur;
    if (e.Op == "v") return variables_[e.Nom];
    if (e.Op == "m") {
      const TBloc& b = blocs_[e.Nom];
      if (e.Membre == "Q") return b.Q;
      if (e.Membre == "ET") return b.Et;
      ADD_FAILURE() << "member " << e.Membre;
      return 0;
    }
    if (e.Op == "NOT") return !Valeur(*e.Args[0]);
    // Leaves and NOT have returned by now, so two operands exist. Both are evaluated even when the
    // first settles an AND or OR; reading a timer here does not advance it.
    const int64_t a = Valeur(*e.Args[0]), b = Valeur(*e.Args[1]);
    if (e.Op == "AND") return a && b;
    if (e.Op == "OR") return a || b;
    if (e.Op == ">=") return a >= b;
    if (e.Op == "<=") return a <= b;
    if (e.Op == "<>") return a != b;
    if (e.Op == "=") return a == b;
    if (e.Op == "<") return a < b;
    if (e.Op == ">") return a > b;
    if (e.Op == "+") return a + b;
    if (e.Op == "-") return a - b;
    if (e.Op == "MAX") return std::max(a, b);
    ADD_FAILURE() << "operator " << e.Op;
    return 0;
  }

  void Appeler(TBloc& b, bool in, int64_t pt) {
    if (b.Ton) {
      if (!in) {
        b.Marche = false;
        b.Et = 0;
        b.Q = false;
      } else {
        // The start is taken once, on the first call with IN true. With PT 2000 and IN rising at
        // 1000, Q comes on at the first call at or after 3000; with PT 0 it comes on in that same
        // call.
        if (!b.Marche) b.Depart = maintenant_;
        b.Marche = true;
        b.Et = std::min(maintenant_ - b.Depart, pt);
        b.Q = b.Et >= pt;
      }
    } else if (in) {
      b.Marche = false;
      b.Et = 0;
      b.Q = true;
    } else if (b.Q || b.Marche) {
      // A TOF whose IN has never been true does not get here, so Q stays off at startup. With PT
      // 500 and IN falling at 1000, Q holds until a call at 1500 or later, and clearing Marche
      // then ends the count.
      if (!b.Marche) b.Depart = maintenant_;
      b.Marche = true;
      b.Et = std::min(maintenant_ - b.Depart, pt);
      b.Q = b.Et < pt;
      if (!b.Q) b.Marche = false;
    }
    b.In = in;
  }

  void Executer(const TInstr& i) {
    if (i.Genre == "IF") {
      if (Valeur(*i.Expr))
        for (const auto& d : i.Dedans) Executer(*d);
    } else if (i.Genre == "REPEAT") {
      int tours = 0;
      do {
        for (const auto& d : i.Dedans) Executer(*d);
      } while (!Valeur(*i.Expr) && ++tours < 10000);
      // The body runs at least once, and 10000 passes without the condition coming true fail the
      // test instead of hanging it.
      if (tours >= 10000) ADD_FAILURE() << "a loop that does not end";
    } else if (i.Genre == "CALL") {
      Appeler(blocs_[i.Nom], Valeur(*i.In) != 0, Valeur(*i.Pt));
    } else {
      // The new value is visible to the instructions that follow in the same cycle, so the order
      // of assignments matters.
      variables_[i.Nom] = Valeur(*i.Expr);
    }
  }
};
