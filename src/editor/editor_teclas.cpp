/*
 * Edits one line of text key by key and appends to `ecra` the terminal sequences that bring the
 * screen up to date. comecar must run before any key; a key then goes through accionar to its row
 * of the table, to sem_ligacao, or to responder while a question is open. Edits build a whole new
 * line and hand it to trocar_a_linha, which redraws from the first difference through
 * desenhar_desde and ir_para. Those two count cells from the prompt's start and rely on
 * celula_do_cursor_ and desenhadas_ to tell what the terminal shows.
 */
#include "editor/editor_teclas.h"

#include <algorithm>
#include <limits>
#include <string>

#include "editor/sequencias.h"
#include "texto/colunas.h"
#include "texto/tecla.h"

namespace quibrel {

namespace {

constexpr std::size_t linhas_na_historia = 500;
constexpr std::string_view campainha = "\a";
constexpr char esc = '\x1b';

bool e_branco(char c) { return c == ' '; }

/// Up `linhas` rows, in the sequence's shortest form.
std::string acima_no_ecra(std::size_t linhas) {
  // Callers pass 1 or more: a terminal takes a count of 0 as 1 and would go a row too far up.
  return linhas == 1 ? std::string("\x1b[A") : "\x1b[" + std::to_string(linhas) + "A";
}

/// A cursor or function key's whole sequence (CSI or SS3), which the
/// editor ignores whole when the table does not bind it.
bool sequencia_de_tecla(std::string_view codigos) {
  return codigos.size() > 1 && codigos.front() == esc && (codigos[1] == '[' || codigos[1] == 'O') &&
         tecla_completa(codigos);
}

}  // namespace

using E = EditorDeTeclas;

// Each key in every form the terminals in use send it: the normal and
// application cursor keys, xterm's, rxvt's and the Linux console's. Of Esc
// and a letter, only Alt-B and Alt-F are bound; Alt-Left and Alt-Right as
// rxvt sends them (Esc and the key's sequence) move by words as those do,
// and Esc before any other key's sequence is that key.
const E::Ligacao E::tabela_[] = {
    {"\r", &E::nova_linha},
    {"\n", &E::nova_linha},
    {"\x7f", &E::apagar_atras},
    {"\x08", &E::apagar_atras},
    {"\x1b[3~", &E::apagar_aqui},
    {"\x04", &E::apagar_aqui_ou_acabar},
    {"\x1b[D", &E::esquerda},
    {"\x1bOD", &E::esquerda},
    {"\x02", &E::esquerda},
    {"\x1b[C", &E::direita},
    {"\x1bOC", &E::direita},
    {"\x06", &E::direita},
    {"\x1b[1;5D", &E::palavra_atras},
    {"\x1b[5D", &E::palavra_atras},
    {"\x1bOd", &E::palavra_atras},
    {"\x1b" "b", &E::palavra_atras},
    {"\x1b\x1b[D", &E::palavra_atras},
    {"\x1b\x1bOD", &E::palavra_atras},
    {"\x1b[1;5C", &E::palavra_seguinte},
    {"\x1b[5C", &E::palavra_seguinte},
    {"\x1bOc", &E::palavra_seguinte},
    {"\x1b" "f", &E::palavra_seguinte},
    {"\x1b\x1b[C", &E::palavra_seguinte},
    {"\x1b\x1bOC", &E::palavra_seguinte},
    {"\x1b[H", &E::ao_inicio},
    {"\x1bOH", &E::ao_inicio},
    {"\x1b[1~", &E::ao_inicio},
    {"\x1b[7~", &E::ao_inicio},
    {"\x01", &E::ao_inicio},
    {"\x1b[F", &E::ao_fim},
    {"\x1bOF", &E::ao_fim},
    {"\x1b[4~", &E::ao_fim},
    {"\x1b[8~", &E::ao_fim},
    {"\x05", &E::ao_fim},
    {"\x1b[A", &E::acima},
    {"\x1bOA", &E::acima},
    {"\x10", &E::acima},
    {"\x1b[B", &E::abaixo},
    {"\x1bOB", &E::abaixo},
    {"\x0e", &E::abaixo},
    {"\t", &E::completar},
    {"\x0b", &E::cortar_ate_ao_fim},
    {"\x15", &E::cortar_a_linha},
    {"\x1b", &E::cortar_a_linha},
    {"\x17", &E::cortar_a_palavra},
    {"\x0c", &E::limpar_o_ecra},
    {"\x1b[2~", &E::inserir_ou_por_cima},
    {"\x1bOP", &E::copiar_um},
    {"\x1b[11~", &E::copiar_um},
    {"\x1b[[A", &E::copiar_um},
    {"\x1bOR", &E::copiar_o_resto},
    {"\x1b[13~", &E::copiar_o_resto},
    {"\x1b[[C", &E::copiar_o_resto},
    {"\x1b[18~", &E::mostrar_a_historia},
    {"\x1b[19~", &E::procurar_na_historia},
};

std::span<const E::Ligacao> EditorDeTeclas::ligacoes() { return tabela_; }

// The converter is held by reference and must outlive the editor. Until the terminal has answered,
// the default shape stands for its own.
EditorDeTeclas::EditorDeTeclas(const ConversorCp860& conversor)
    : conversor_(conversor), cursor_proprio_(cursor_por_omissao) {}

// The history, the cursor's own shape and whether it was asked for carry over from the line
// before. The width is kept at 1 or more because the cell arithmetic divides by it.
void EditorDeTeclas::comecar(std::string_view prompt, const Completador& completar, std::size_t maximo,
                             std::size_t largura, std::size_t coluna, std::string& ecra) {
  prompt_ = prompt;
  linha_.clear();
  cursor_ = 0;
  maximo_ = maximo;
  largura_ = std::max<std::size_t>(largura, 1);
  // A cursor waiting at the right edge goes to the next row with the
  // prompt's first character.
  inicio_ = coluna % largura_;
  completar_ = &completar;
  // One past the newest entry stands for the line being typed, so the first Up reaches the newest.
  na_historia_ = historia_.size();
  por_acabar_.clear();
  a_inserir_ = true;
  pergunta_.clear();
  por_listar_ = nullptr;
  // With both counts at 0, desenhar_desde sends no movement and writes the prompt right where the
  // cursor stands.
  celula_do_cursor_ = 0;
  desenhadas_ = 0;
  desenhar_desde(0, ecra);
}

E::Resultado EditorDeTeclas::tecla(std::string_view codigos, std::string& ecra) {
  tocou_no_lote_ = false;
  return accionar(codigos, ecra);
}

E::Resultado EditorDeTeclas::teclas(std::string_view lote, std::string& ecra, std::size_t& tomados) {
  tocou_no_lote_ = false;
  tomados = 0;
  Resultado resultado = Resultado::continua;
  while (tomados < lote.size() && resultado == Resultado::continua) {
    const std::string_view resto = lote.substr(tomados);
    const std::size_t tamanho = tamanho_da_tecla(resto);
    // A size of 0 means the rest holds no whole key, and it is then taken as one. At least one
    // byte goes each time round, so the loop ends. Of "ab\rcd" three bytes are taken and Enter
    // gives `linha`, leaving "cd" to the caller.
    const std::string_view codigos = tamanho == 0 ? resto : resto.substr(0, tamanho);
    resultado = accionar(codigos, ecra);
    tomados += codigos.size();
  }
  return resultado;
}

E::Resultado EditorDeTeclas::accionar(std::string_view codigos, std::string& ecra) {
  // While Tab's question is open the key is its answer, whatever the table binds it to; even Enter
  // does not end the line then.
  if (!pergunta_.empty()) {
    responder(codigos, ecra);
    return Resultado::continua;
  }
  for (const Ligacao& ligacao : tabela_) {
    // The whole code must match, so the row for Esc alone does not catch longer sequences that
    // begin with Esc.
    if (ligacao.codigos == codigos) return (this->*ligacao.accao)(ecra);
  }
  return sem_ligacao(codigos, ecra);
}

E::Resultado EditorDeTeclas::sem_ligacao(std::string_view codigos, std::string& ecra) {
  // This comes before the Esc branch below, which would otherwise clear the line for an unbound
  // key such as Esc [ 1 5 ~ and type the rest of its codes.
  if (codigos.empty() || sequencia_de_tecla(codigos)) return Resultado::continua;
  // The terminal's answer about its cursor arrives among the keys; it is taken here, ahead of the
  // Esc branch, so that it neither clears the line nor is typed into it.
  if (codigos.starts_with("\x1bP") && tecla_completa(codigos)) {
    guardar_o_cursor(codigos);
    return Resultado::continua;
  }
  if (codigos.front() == esc) {
    // Esc and a whole key's sequence, as Alt and that key send it: the key.
    if (sequencia_de_tecla(codigos.substr(1))) return accionar(codigos.substr(1), ecra);
    // Esc clears the line, as at a DOS prompt, however soon the next key
    // came behind it.
    cortar_a_linha(ecra);
    // What followed Esc counts as a key of its own: Esc and "x" together leave a line of just "x".
    // The codes get shorter with each such call, so the recursion ends.
    return codigos.size() > 1 ? accionar(codigos.substr(1), ecra) : Resultado::continua;
  }
  // Any other control code does nothing; a character is typed.
  const auto primeiro = static_cast<unsigned char>(codigos.front());
  if (primeiro < 0x20 || primeiro == 0x7F) return Resultado::continua;
  // An accent that combines with the character before the cursor replaces that one byte. The
  // length stays the same, so this works even on a line that is already full.
  if (const auto composto = cursor_ > 0 ? conversor_.compor(linha_[cursor_ - 1], codigos) : std::nullopt) {
    std::string nova = linha_;
    nova[cursor_ - 1] = *composto;
    trocar_a_linha(std::move(nova), cursor_, ecra);
    return Resultado::continua;
  }
  inserir(conversor_.de_utf8(codigos, std::numeric_limits<std::size_t>::max()), ecra);
  return Resultado::continua;
}

void EditorDeTeclas::guardar_o_cursor(std::string_view resposta) {
  if (!resposta.starts_with(resposta_do_cursor) || !resposta.ends_with(" q\x1b\\")) return;
  const std::string_view forma = resposta.substr(resposta_do_cursor.size(), resposta.size() - resposta_do_cursor.size() - 4);
  // Only one or two digits are accepted, since they are later sent back inside a sequence; any
  // other answer leaves the shape kept so far. A form of "2" gives Esc [ 2 space q.
  if (forma.empty() || forma.size() > 2 || forma.find_first_not_of("0123456789") != std::string_view::npos) return;
  cursor_proprio_ = "\x1b[" + std::string(forma) + " q";
}

E::Resultado EditorDeTeclas::nova_linha(std::string& ecra) {
  // The line is left in linha_ for the caller to read through linha() until comecar clears it.
  para_a_linha_seguinte(ecra);
  guardar_na_historia();
  return Resultado::linha;
}

E::Resultado EditorDeTeclas::apagar_atras(std::string& ecra) {
  if (cursor_ > 0) trocar_a_linha(linha_.substr(0, cursor_ - 1) + linha_.substr(cursor_), cursor_ - 1, ecra);
  return Resultado::continua;
}

E::Resultado EditorDeTeclas::apagar_aqui(std::string& ecra) {
  if (cursor_ < linha_.size()) trocar_a_linha(linha_.substr(0, cursor_) + linha_.substr(cursor_ + 1), cursor_, ecra);
  return Resultado::continua;
}

E::Resultado EditorDeTeclas::apagar_aqui_ou_acabar(std::string& ecra) {
  // On a line with text this only deletes; at the end of such a line it does nothing, and the
  // session goes on.
  if (!linha_.empty()) return apagar_aqui(ecra);
  para_a_linha_seguinte(ecra);
  return Resultado::fim;
}

E::Resultado EditorDeTeclas::esquerda(std::string& ecra) {
  if (cursor_ > 0) trocar_a_linha(linha_, cursor_ - 1, ecra);
  return Resultado::continua;
}

E::Resultado EditorDeTeclas::direita(std::string& ecra) {
  if (cursor_ < linha_.size()) trocar_a_linha(linha_, cursor_ + 1, ecra);
  return Resultado::continua;
}

std::size_t EditorDeTeclas::inicio_da_palavra() const {
  // In "copy a.txt" with two blanks after it and the cursor at 12, the blanks bring it to 10 and
  // the word to 5. At the start of the line it stays 0.
  std::size_t onde = cursor_;
  while (onde > 0 && e_branco(linha_[onde - 1])) --onde;
  while (onde > 0 && !e_branco(linha_[onde - 1])) --onde;
  return onde;
}

E::Resultado EditorDeTeclas::palavra_atras(std::string& ecra) {
  trocar_a_linha(linha_, inicio_da_palavra(), ecra);
  return Resultado::continua;
}

E::Resultado EditorDeTeclas::palavra_seguinte(std::string& ecra) {
  // To the start of the next word, as DOSKEY moves.
  std::size_t onde = cursor_;
  while (onde < linha_.size() && !e_branco(linha_[onde])) ++onde;
  while (onde < linha_.size() && e_branco(linha_[onde])) ++onde;
  trocar_a_linha(linha_, onde, ecra);
  return Resultado::continua;
}

E::Resultado EditorDeTeclas::ao_inicio(std::string& ecra) {
  trocar_a_linha(linha_, 0, ecra);
  return Resultado::continua;
}

E::Resultado EditorDeTeclas::ao_fim(std::string& ecra) {
  trocar_a_linha(linha_, linha_.size(), ecra);
  return Resultado::continua;
}

E::Resultado EditorDeTeclas::acima(std::string& ecra) {
  if (na_historia_ == 0) {
    tocar(ecra);
    return Resultado::continua;
  }
  // Only the typed line is put aside. Changes made to a recalled entry live in linha_ alone and
  // are lost on moving to another one.
  if (na_historia_ == historia_.size()) por_acabar_ = linha_;
  da_historia(na_historia_ - 1, ecra);
  return Resultado::continua;
}

E::Resultado EditorDeTeclas::abaixo(std::string& ecra) {
  if (na_historia_ == historia_.size()) {
    tocar(ecra);
    return Resultado::continua;
  }
  da_historia(na_historia_ + 1, ecra);
  return Resultado::continua;
}

E::Resultado EditorDeTeclas::cortar_ate_ao_fim(std::string& ecra) {
  trocar_a_linha(linha_.substr(0, cursor_), cursor_, ecra);
  return Resultado::continua;
}

E::Resultado EditorDeTeclas::cortar_a_linha(std::string& ecra) {
  trocar_a_linha({}, 0, ecra);
  return Resultado::continua;
}

E::Resultado EditorDeTeclas::cortar_a_palavra(std::string& ecra) {
  const std::size_t onde = inicio_da_palavra();
  // Text at and after the cursor is kept; only the word behind it and the blanks between go.
  trocar_a_linha(linha_.substr(0, onde) + linha_.substr(cursor_), onde, ecra);
  return Resultado::continua;
}

E::Resultado EditorDeTeclas::limpar_o_ecra(std::string& ecra) {
  ecra += sequencia_limpar_ecra;
  // The redraw counts from column 0, so the clearing sequence must leave the cursor at the start
  // of a row.
  desenhar_de_novo(ecra);
  return Resultado::continua;
}

E::Resultado EditorDeTeclas::inserir_ou_por_cima(std::string& ecra) {
  a_inserir_ = !a_inserir_;
  // The shape to give back is asked for once, before it first changes.
  if (!perguntou_pelo_cursor_) ecra += perguntar_pelo_cursor;
  perguntou_pelo_cursor_ = true;
  // The question stands before this change in `ecra`, so the terminal answers with the shape it
  // had. If no answer has come when Insert is pressed again, the default shape is sent.
  ecra += a_inserir_ ? cursor_proprio_ : cursor_por_cima;
  cursor_mudado_ = !a_inserir_;
  return Resultado::continua;
}

E::Resultado EditorDeTeclas::copiar_um(std::string& ecra) {
  copiar_da_anterior(1, ecra);
  return Resultado::continua;
}

E::Resultado EditorDeTeclas::copiar_o_resto(std::string& ecra) {
  copiar_da_anterior(std::numeric_limits<std::size_t>::max(), ecra);
  return Resultado::continua;
}

void EditorDeTeclas::copiar_da_anterior(std::size_t quantos, std::string& ecra) {
  const std::string_view anterior = historia_.empty() ? std::string_view() : historia_.back();
  // An empty history gives an empty `anterior`, so this also covers the first line of a run.
  if (cursor_ >= anterior.size()) {
    tocar(ecra);
    return;
  }
  const std::string copia(anterior.substr(cursor_, quantos));
  std::string nova = linha_;
  // With "DIR C:" entered last, "DEL" on the line and the cursor at 1, F3 copies "IR C:" over "EL"
  // and gives "DIR C:" with the cursor at 6; F1 copies just "I" and gives "DIL". A copy longer
  // than what is left of the line extends it.
  nova.replace(cursor_, std::min(copia.size(), linha_.size() - cursor_), copia);
  // A copy that would pass the limit is refused whole, unlike typed text, which is cut to fit.
  if (nova.size() > maximo_) {
    tocar(ecra);
    return;
  }
  trocar_a_linha(std::move(nova), cursor_ + copia.size(), ecra);
}

E::Resultado EditorDeTeclas::mostrar_a_historia(std::string& ecra) {
  if (historia_.empty()) {
    tocar(ecra);
    return Resultado::continua;
  }
  std::string linhas;
  // The LF after the last entry is needed too, as mostrar_abaixo writes only rows that end in one.
  for (std::size_t i = 0; i < historia_.size(); ++i) linhas += std::to_string(i + 1) + ": " + historia_[i] + "\n";
  mostrar_abaixo(linhas, ecra);
  return Resultado::continua;
}

E::Resultado EditorDeTeclas::procurar_na_historia(std::string& ecra) {
  // The older lines that start as the text before the cursor, the newest
  // first, round again past the oldest; the cursor stays.
  const std::string_view inicio = std::string_view(linha_).substr(0, cursor_);
  const std::size_t total = historia_.size();
  for (std::size_t passo = 1; passo <= total; ++passo) {
    // The entries and the typed line form a ring of total + 1 places, walked backwards from the
    // current one. With 3 entries, from place 3 the order is 2, 1, 0; from place 1 it is 0, 3, 2,
    // and 3, the typed line, is passed over. Adding total + 1 first keeps the unsigned subtraction
    // from going below zero.
    const std::size_t indice = (na_historia_ + total + 1 - passo) % (total + 1);
    // An entry equal to the line on screen is skipped too, since choosing it would show no change.
    // A match starts with everything before the cursor, so the cursor still falls within the new
    // line.
    if (indice == total || historia_[indice] == linha_ || !historia_[indice].starts_with(inicio)) continue;
    if (na_historia_ == total) por_acabar_ = linha_;
    na_historia_ = indice;
    trocar_a_linha(historia_[indice], cursor_, ecra);
    return Resultado::continua;
  }
  tocar(ecra);
  return Resultado::continua;
}

void EditorDeTeclas::tocar(std::string& ecra) {
  // Only tecla and teclas clear the flag, so a paste that overflows the line at many characters
  // rings once.
  if (tocou_no_lote_) return;
  ecra += campainha;
  tocou_no_lote_ = true;
}

void EditorDeTeclas::ir_para_o_fim(std::string& ecra) {
  // The shape is given back even when a question is open, before the early return below.
  // desenhar_de_novo sets the writing-over shape again if the line goes on.
  if (cursor_mudado_) ecra += cursor_proprio_;
  cursor_mudado_ = false;
  // Below a question the cursor stays after it.
  if (!pergunta_.empty()) {
    pergunta_.clear();
    por_listar_ = nullptr;
    return;
  }
  ir_para(prompt_.size() + linha_.size(), ecra);
}

std::string_view EditorDeTeclas::forma_a_repor() const {
  return cursor_mudado_ ? std::string_view(cursor_proprio_) : std::string_view();
}

// celula_do_cursor_ is not changed for the new row. Callers must therefore end the line or have
// desenhar_de_novo count afresh before anything else moves the cursor.
void EditorDeTeclas::para_a_linha_seguinte(std::string& ecra) {
  ir_para_o_fim(ecra);
  // At the right edge the cursor already stands at the start of a row.
  if ((inicio_ + celula_do_cursor_) % largura_ != 0) ecra += "\r\n";
}

void EditorDeTeclas::redimensionar(std::size_t largura, std::string& ecra) {
  if (!pergunta_.empty()) {
    // The line is drawn anew after the answer.
    largura_ = std::max<std::size_t>(largura, 1);
    return;
  }
  // Back to the prompt's first row as the old width laid it out.
  const std::size_t linhas_acima = (inicio_ + celula_do_cursor_) / largura_ - inicio_ / largura_;
  // With the prompt at column 0, a width of 80 and the cursor at cell 170, this goes up 2 rows.
  if (linhas_acima > 0) ecra += acima_no_ecra(linhas_acima);
  ecra += "\r";
  largura_ = std::max<std::size_t>(largura, 1);
  // A starting column that the narrower window no longer has becomes column 0.
  if (inicio_ >= largura_) inicio_ = 0;
  if (inicio_ > 0) ecra += "\x1b[" + std::to_string(inicio_) + "C";
  ecra += "\x1b[J";
  celula_do_cursor_ = 0;
  desenhadas_ = 0;
  desenhar_desde(0, ecra);
}

void EditorDeTeclas::desenhar_de_novo(std::string& ecra) {
  if (!pergunta_.empty()) {
    ecra += pergunta_;
    return;
  }
  // The cursor is taken to be at the start of a row, with nothing of the line drawn yet.
  inicio_ = 0;
  celula_do_cursor_ = 0;
  desenhadas_ = 0;
  if (!a_inserir_) {
    ecra += cursor_por_cima;
    cursor_mudado_ = true;
  }
  desenhar_desde(0, ecra);
}

void EditorDeTeclas::inserir(std::string_view cp860, std::string& ecra) {
  std::string nova = linha_;
  // Writing over takes the characters under the cursor; past the line's
  // end, both add.
  const std::size_t tirados = a_inserir_ ? 0 : std::min(cp860.size(), nova.size() - cursor_);
  // The inner minimum keeps the subtraction from wrapping when the line is already at its limit.
  // With a limit of 10 and 9 characters, inserting 3 fits 1; writing 3 over from cursor 8 takes 1
  // away and fits 2.
  const std::size_t cabe = std::min(cp860.size(), maximo_ - std::min(maximo_, nova.size() - tirados));
  nova.replace(cursor_, std::min(tirados, cabe), cp860.substr(0, cabe));
  trocar_a_linha(std::move(nova), cursor_ + cabe, ecra);
  // What does not fit is dropped, and the bell says so.
  if (cabe < cp860.size()) tocar(ecra);
}

void EditorDeTeclas::trocar_a_linha(std::string nova, std::size_t cursor, std::string& ecra) {
  const std::size_t iguais = static_cast<std::size_t>(
      std::mismatch(linha_.begin(), linha_.begin() + std::min(linha_.size(), nova.size()), nova.begin()).first -
      linha_.begin());
  // The comparison must come before the move, which leaves `nova` without a value to rely on.
  const bool mudou = nova != linha_;
  linha_ = std::move(nova);
  cursor_ = cursor;
  if (mudou) {
    // From "dir" to "dip" the first two characters agree, so drawing starts two cells after the
    // prompt. The same text with another cursor only moves the cursor.
    desenhar_desde(prompt_.size() + iguais, ecra);
  } else {
    ir_para(prompt_.size() + cursor_, ecra);
  }
}

E::Resultado EditorDeTeclas::completar(std::string& ecra) {
  const auto completacao = *completar_ ? (*completar_)(std::string_view(linha_).substr(0, cursor_)) : std::nullopt;
  if (!completacao) {
    tocar(ecra);
    return Resultado::continua;
  }
  // Limited to what stands before the cursor, so that the substring below cannot start out of
  // range. In "cd win x" with the cursor at 6, replacing 3 characters by "WINDOWS" gives "cd
  // WINDOWS x" and the cursor at 10.
  const std::size_t apagar = std::min(completacao->apagar, cursor_);
  const std::string antes = linha_.substr(0, cursor_ - apagar);
  const std::string depois = linha_.substr(cursor_);
  const std::size_t cabe =
      std::min(completacao->texto.size(), maximo_ - std::min(maximo_, antes.size() + depois.size()));
  trocar_a_linha(antes + completacao->texto.substr(0, cabe) + depois, antes.size() + cabe, ecra);
  if (cabe < completacao->texto.size()) tocar(ecra);
  // The line is completed first, so the question or the names appear below it in its new form.
  if (completacao->total > 0 && completacao->listar_todos) {
    perguntar(*completacao, ecra);
  } else if (!completacao->candidatos.empty()) {
    mostrar_abaixo(em_colunas(completacao->candidatos, largura_), ecra);
  }
  return Resultado::continua;
}

void EditorDeTeclas::perguntar(const Completacao& completacao, std::string& ecra) {
  // Too many to list unasked, as shells ask.
  para_a_linha_seguinte(ecra);
  // Set only after the move to the next row: ir_para_o_fim, called on the way, would clear it
  // again.
  pergunta_ = "Mostrar todas as " + std::to_string(completacao.total) + " possibilidades? (s/n)";
  por_listar_ = completacao.listar_todos;
  ecra += pergunta_;
}

void EditorDeTeclas::responder(std::string_view codigos, std::string& ecra) {
  // The function is taken out and the question cleared before the redraw, or desenhar_de_novo
  // would show the question again instead of the line. Any key but s or S counts as no.
  const ListarNomes listar = std::move(por_listar_);
  por_listar_ = nullptr;
  pergunta_.clear();
  ecra += "\r\n";
  if (codigos == "s" || codigos == "S") {
    // One name a row, as they come: there may be more than memory holds.
    const auto enviar = [this, &ecra](std::string_view bytes) {
      if (despejar_) {
        despejar_(bytes);
      } else {
        ecra += bytes;
      }
    };
    if (despejar_) {
      // What is already gathered goes out first; otherwise the names sent directly would reach the
      // screen ahead of it.
      despejar_(ecra);
      ecra.clear();
    }
    listar([&](std::string_view nome) {
      std::string linha = conversor_.em_celulas(nome);
      linha += "\r\n";
      enviar(linha);
    });
  }
  desenhar_de_novo(ecra);
}

void EditorDeTeclas::da_historia(std::size_t indice, std::string& ecra) {
  na_historia_ = indice;
  // The index one past the newest entry brings back the typed line. The cursor goes to the end in
  // both cases.
  std::string nova = indice == historia_.size() ? por_acabar_ : historia_[indice];
  const std::size_t fim = nova.size();
  trocar_a_linha(std::move(nova), fim, ecra);
}

void EditorDeTeclas::guardar_na_historia() {
  // As a shell's history: no empty lines, no line twice in a row.
  if (linha_.empty() || (!historia_.empty() && historia_.back() == linha_)) return;
  // At the limit the oldest entry goes, which shifts the index of the others; comecar sets
  // na_historia_ anew before the next line uses it.
  if (historia_.size() == linhas_na_historia) historia_.erase(historia_.begin());
  historia_.push_back(linha_);
}

void EditorDeTeclas::mostrar_abaixo(std::string_view linhas, std::string& ecra) {
  para_a_linha_seguinte(ecra);
  // Text after the last LF would not be written.
  for (auto fim = linhas.find('\n'); fim != std::string_view::npos; fim = linhas.find('\n')) {
    ecra += conversor_.em_celulas(linhas.substr(0, fim));
    ecra += "\r\n";
    linhas.remove_prefix(fim + 1);
  }
  desenhar_de_novo(ecra);
}

void EditorDeTeclas::desenhar_desde(std::size_t desde, std::string& ecra) {
  // Cells past those drawn do not exist on screen yet, so drawing cannot start beyond them. After
  // a reset it starts at 0, whatever was asked.
  desde = std::min(desde, desenhadas_);
  ir_para(desde, ecra);
  const std::size_t total = prompt_.size() + linha_.size();
  if (desde < prompt_.size()) {
    ecra += conversor_.em_celulas(std::string_view(prompt_).substr(desde));
    ecra += conversor_.em_celulas(linha_);
  } else {
    ecra += conversor_.em_celulas(std::string_view(linha_).substr(desde - prompt_.size()));
  }
  // A cursor left waiting at the right edge goes to the next row now, so
  // that it always stands where it is counted.
  if (total > desde && (inicio_ + total) % largura_ == 0) ecra += "\r\n";
  // The cursor now stands just past the new text, so erasing from here to the end of the screen
  // removes only the older tail, on lower rows too. With a prompt of 3 cells and a line cut from
  // 10 characters to 7, total is 10 against 13 drawn.
  if (total < desenhadas_) ecra += "\x1b[J";
  desenhadas_ = total;
  celula_do_cursor_ = total;
  ir_para(prompt_.size() + cursor_, ecra);
}

void EditorDeTeclas::ir_para(std::size_t para, std::string& ecra) {
  const std::size_t de = inicio_ + celula_do_cursor_;
  const std::size_t destino = inicio_ + para;
  celula_do_cursor_ = para;
  if (de == destino) return;
  // At width 80 and starting column 0, going from cell 85 to cell 10 is from row 1 to row 0: one
  // up, a carriage return, then 10 to the right.
  const std::size_t linha_de = de / largura_;
  const std::size_t linha_para = destino / largura_;
  if (linha_para < linha_de) ecra += acima_no_ecra(linha_de - linha_para);
  for (std::size_t i = linha_de; i < linha_para; ++i) ecra += "\n";
  // Returning to column 0 first makes the column left by the row moves irrelevant. Column 0 needs
  // no further sequence, and a count of 0 would be taken as 1.
  ecra += "\r";
  if (destino % largura_ > 0) ecra += "\x1b[" + std::to_string(destino % largura_) + "C";
}

}  // namespace quibrel
