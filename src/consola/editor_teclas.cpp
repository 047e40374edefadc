/*
 * Edits one command line at a time for a terminal that sends key codes and obeys escape sequences,
 * appending what to draw to the caller's string. A key is looked up in a table and becomes a new
 * text and cursor position. Nearly every edit then goes through trocar_a_linha, which redraws from
 * the first changed cell or just moves the cursor. Drawing relies on inicio_, celula_do_cursor_
 * and desenhadas_ matching what the terminal shows, so output that bypasses them must be followed
 * by a full redraw. comecar has to run before the first key, and a pending question takes the next
 * key before the table does.
 */
#include "consola/editor_teclas.h"

#include <algorithm>
#include <limits>
#include <string>

#include "consola/consola.h"
#include "texto/colunas.h"

namespace quibrel {

namespace {

// Once this many lines are kept, each new one pushes out the oldest.
constexpr std::size_t linhas_na_historia = 500;
constexpr std::string_view campainha = "\a";
/// The cursor's shape while typing writes over (an underline, as at a DOS
/// prompt), and the terminal's own shape back.
constexpr std::string_view cursor_por_cima = "\x1b[4 q";
constexpr std::string_view cursor_proprio = "\x1b[0 q";

// Only a space parts words, so a path such as c:\dir\x counts as one word for the word keys.
bool e_branco(char c) { return c == ' '; }

/// Up `linhas` rows, in the sequence's shortest form.
std::string acima(std::size_t linhas) {
  return linhas == 1 ? std::string("\x1b[A") : "\x1b[" + std::to_string(linhas) + "A";
}

}  // namespace

// What a key does, apart from the codes it arrives as: several rows of the table in tecla can lead
// to one value.
enum class EditorDeTeclas::Accao {
  nova_linha,
  apagar_atras,
  apagar_aqui,
  apagar_aqui_ou_acabar,
  esquerda,
  direita,
  palavra_atras,
  palavra_seguinte,
  inicio,
  fim,
  acima,
  abaixo,
  completar,
  cortar_ate_ao_fim,
  cortar_a_linha,
  cortar_a_palavra,
  limpar_o_ecra,
  inserir_ou_por_cima,
  copiar_um,
  copiar_o_resto,
  mostrar_a_historia,
  procurar_na_historia,
};

// The converter is kept by reference and must outlive the editor.
EditorDeTeclas::EditorDeTeclas(const ConversorCp860& conversor) : conversor_(conversor) {}

// Resets everything that belongs to one line but leaves historia_ alone, so earlier lines stay
// within reach.
void EditorDeTeclas::comecar(std::string_view prompt, const Completador& completar, std::size_t maximo,
                             std::size_t largura, std::size_t coluna, std::string& ecra) {
  prompt_ = prompt;
  linha_.clear();
  cursor_ = 0;
  maximo_ = maximo;
  // The width is a divisor in all the cell arithmetic, so it is never let down to zero.
  largura_ = std::max<std::size_t>(largura, 1);
  // A cursor waiting at the right edge goes to the next row with the
  // prompt's first character.
  inicio_ = coluna % largura_;
  completar_ = &completar;
  // One past the newest entry stands for the line being typed.
  na_historia_ = historia_.size();
  por_acabar_.clear();
  a_inserir_ = true;
  pergunta_.clear();
  por_listar_ = nullptr;
  // With no cell counted as drawn, the call below draws the prompt from where the cursor already
  // stands.
  celula_do_cursor_ = 0;
  desenhadas_ = 0;
  desenhar_desde(0, ecra);
}

// Expects exactly one key per call, since the table is matched on the whole string: an escape
// sequence handed over in pieces would start with a lone Esc, which cuts the line.
EditorDeTeclas::Resultado EditorDeTeclas::tecla(std::string_view codigos, std::string& ecra) {
  if (!pergunta_.empty()) {
    responder(codigos, ecra);
    return Resultado::continua;
  }
  struct Ligacao {
    std::string_view codigos;
    Accao accao;
  };
  // Each key in every form the terminals in use send it: the normal and
  // application cursor keys, xterm's, rxvt's and the Linux console's.
  static constexpr Ligacao ligacoes[] = {
      {"\r", Accao::nova_linha},
      {"\n", Accao::nova_linha},
      {"\x7f", Accao::apagar_atras},
      {"\x08", Accao::apagar_atras},
      {"\x1b[3~", Accao::apagar_aqui},
      {"\x04", Accao::apagar_aqui_ou_acabar},
      {"\x1b[D", Accao::esquerda},
      {"\x1bOD", Accao::esquerda},
      {"\x02", Accao::esquerda},
      {"\x1b[C", Accao::direita},
      {"\x1bOC", Accao::direita},
      {"\x06", Accao::direita},
      {"\x1b[1;5D", Accao::palavra_atras},
      {"\x1b[5D", Accao::palavra_atras},
      {"\x1bOd", Accao::palavra_atras},
      {"\x1b" "b", Accao::palavra_atras},
      {"\x1b[1;5C", Accao::palavra_seguinte},
      {"\x1b[5C", Accao::palavra_seguinte},
      {"\x1bOc", Accao::palavra_seguinte},
      {"\x1b" "f", Accao::palavra_seguinte},
      {"\x1b[H", Accao::inicio},
      {"\x1bOH", Accao::inicio},
      {"\x1b[1~", Accao::inicio},
      {"\x1b[7~", Accao::inicio},
      {"\x01", Accao::inicio},
      {"\x1b[F", Accao::fim},
      {"\x1bOF", Accao::fim},
      {"\x1b[4~", Accao::fim},
      {"\x1b[8~", Accao::fim},
      {"\x05", Accao::fim},
      {"\x1b[A", Accao::acima},
      {"\x1bOA", Accao::acima},
      {"\x10", Accao::acima},
      {"\x1b[B", Accao::abaixo},
      {"\x1bOB", Accao::abaixo},
      {"\x0e", Accao::abaixo},
      {"\t", Accao::completar},
      {"\x0b", Accao::cortar_ate_ao_fim},
      {"\x15", Accao::cortar_a_linha},
      {"\x1b", Accao::cortar_a_linha},
      {"\x17", Accao::cortar_a_palavra},
      {"\x0c", Accao::limpar_o_ecra},
      {"\x1b[2~", Accao::inserir_ou_por_cima},
      {"\x1bOP", Accao::copiar_um},
      {"\x1b[11~", Accao::copiar_um},
      {"\x1b[[A", Accao::copiar_um},
      {"\x1bOR", Accao::copiar_o_resto},
      {"\x1b[13~", Accao::copiar_o_resto},
      {"\x1b[[C", Accao::copiar_o_resto},
      {"\x1b[18~", Accao::mostrar_a_historia},
      {"\x1b[19~", Accao::procurar_na_historia},
  };
  const auto ligacao = std::find_if(std::begin(ligacoes), std::end(ligacoes),
                                    [&](const Ligacao& l) { return l.codigos == codigos; });
  if (ligacao == std::end(ligacoes)) {
    // Any other control code or escape sequence does nothing, whole; a
    // character is typed.
    const auto primeiro = static_cast<unsigned char>(codigos.empty() ? '\0' : codigos.front());
    // Bytes from 0x80 up pass too, as they begin a character of several bytes in UTF-8. An empty
    // key was read as a zero byte above and types nothing.
    if (primeiro >= 0x20 && primeiro != 0x7F) {
      inserir(conversor_.de_utf8(codigos, std::numeric_limits<std::size_t>::max()), ecra);
    }
    return Resultado::continua;
  }
  const std::size_t tamanho = linha_.size();
  switch (ligacao->accao) {
    // The text stays in linha_ for the caller to read until comecar clears it.
    case Accao::nova_linha:
      para_a_linha_seguinte(ecra);
      guardar_na_historia();
      return Resultado::linha;
    case Accao::apagar_atras:
      if (cursor_ == 0) break;
      trocar_a_linha(linha_.substr(0, cursor_ - 1) + linha_.substr(cursor_), cursor_ - 1, ecra);
      break;
    // Ends the input only on an empty line; otherwise it deletes under the cursor like Delete.
    case Accao::apagar_aqui_ou_acabar:
      if (linha_.empty()) {
        para_a_linha_seguinte(ecra);
        return Resultado::fim;
      }
      [[fallthrough]];
    case Accao::apagar_aqui:
      if (cursor_ == tamanho) break;
      trocar_a_linha(linha_.substr(0, cursor_) + linha_.substr(cursor_ + 1), cursor_, ecra);
      break;
    // Passing the same text makes trocar_a_linha move the cursor without drawing anything.
    case Accao::esquerda:
      if (cursor_ > 0) trocar_a_linha(linha_, cursor_ - 1, ecra);
      break;
    case Accao::direita:
      if (cursor_ < tamanho) trocar_a_linha(linha_, cursor_ + 1, ecra);
      break;
    // Blanks are skipped first, then the word: in "copiar a.txt b.txt" the cursor goes from 18 to
    // 13, and from there to 7.
    case Accao::palavra_atras: {
      std::size_t onde = cursor_;
      while (onde > 0 && e_branco(linha_[onde - 1])) --onde;
      while (onde > 0 && !e_branco(linha_[onde - 1])) --onde;
      trocar_a_linha(linha_, onde, ecra);
      break;
    }
    case Accao::palavra_seguinte: {
      // To the start of the next word, as DOSKEY moves.
      std::size_t onde = cursor_;
      while (onde < tamanho && !e_branco(linha_[onde])) ++onde;
      while (onde < tamanho && e_branco(linha_[onde])) ++onde;
      trocar_a_linha(linha_, onde, ecra);
      break;
    }
    case Accao::inicio:
      trocar_a_linha(linha_, 0, ecra);
      break;
    case Accao::fim:
      trocar_a_linha(linha_, tamanho, ecra);
      break;
    case Accao::acima:
      // Also true while the history is empty, as its size is then 0 as well.
      if (na_historia_ == 0) {
        ecra += campainha;
        break;
      }
      // Saved only on leaving the typed line. Changes made to a recalled line are not kept once
      // another entry is shown.
      if (na_historia_ == historia_.size()) por_acabar_ = linha_;
      da_historia(na_historia_ - 1, ecra);
      break;
    case Accao::abaixo:
      if (na_historia_ == historia_.size()) {
        ecra += campainha;
        break;
      }
      da_historia(na_historia_ + 1, ecra);
      break;
    case Accao::completar:
      completar(ecra);
      break;
    case Accao::cortar_ate_ao_fim:
      trocar_a_linha(linha_.substr(0, cursor_), cursor_, ecra);
      break;
    case Accao::cortar_a_linha:
      trocar_a_linha({}, 0, ecra);
      break;
    // Only what lies between the word's start and the cursor goes: "del a.txt" with the cursor at
    // 6 becomes "del txt" with the cursor at 4.
    case Accao::cortar_a_palavra: {
      std::size_t onde = cursor_;
      while (onde > 0 && e_branco(linha_[onde - 1])) --onde;
      while (onde > 0 && !e_branco(linha_[onde - 1])) --onde;
      trocar_a_linha(linha_.substr(0, onde) + linha_.substr(cursor_), onde, ecra);
      break;
    }
    case Accao::limpar_o_ecra:
      // The redraw counts from column 0, so it relies on this sequence leaving the cursor at the
      // start of a row.
      ecra += sequencia_limpar_ecra;
      desenhar_de_novo(ecra);
      break;
    case Accao::inserir_ou_por_cima:
      a_inserir_ = !a_inserir_;
      ecra += a_inserir_ ? cursor_proprio : cursor_por_cima;
      // Says that the terminal's own shape is owed back. It is apart from a_inserir_, which keeps
      // the mode while the shape is put back for a listing.
      cursor_mudado_ = !a_inserir_;
      break;
    case Accao::copiar_um:
    case Accao::copiar_o_resto: {
      // From the line entered last, at the cursor's place in it, written
      // over what stands there.
      const std::string_view anterior = historia_.empty() ? std::string_view() : historia_.back();
      if (cursor_ >= anterior.size()) {
        ecra += campainha;
        break;
      }
      const std::size_t quantos = ligacao->accao == Accao::copiar_um ? 1 : anterior.size() - cursor_;
      const std::string copia(anterior.substr(cursor_, quantos));
      std::string nova = linha_;
      // With "DIR A:" entered last and the cursor at 1 in "DEL", copying the rest takes 5
      // characters, "IR A:", over the 2 that remain, giving "DIR A:" with the cursor at 6.
      nova.replace(cursor_, std::min(quantos, tamanho - cursor_), copia);
      if (nova.size() > maximo_) {
        ecra += campainha;
        break;
      }
      trocar_a_linha(std::move(nova), cursor_ + quantos, ecra);
      break;
    }
    case Accao::mostrar_a_historia:
      mostrar_a_historia(ecra);
      break;
    case Accao::procurar_na_historia:
      procurar_na_historia(ecra);
      break;
  }
  return Resultado::continua;
}

// Gives the cursor its own shape back but leaves a_inserir_ as it is, so that desenhar_de_novo can
// set the underline again.
void EditorDeTeclas::ir_para_o_fim(std::string& ecra) {
  if (cursor_mudado_) ecra += cursor_proprio;
  cursor_mudado_ = false;
  // Below a question the cursor stays after it.
  if (!pergunta_.empty()) {
    pergunta_.clear();
    por_listar_ = nullptr;
    return;
  }
  ir_para(prompt_.size() + linha_.size(), ecra);
}

// Empty while the shape is unchanged. The view is on a constant, so it stays valid after later
// calls.
std::string_view EditorDeTeclas::forma_a_repor() const { return cursor_mudado_ ? cursor_proprio : std::string_view(); }

void EditorDeTeclas::para_a_linha_seguinte(std::string& ecra) {
  // Goes first because the test below needs the cursor's cell at the end of the text.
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
  if (linhas_acima > 0) ecra += acima(linhas_acima);
  ecra += "\r";
  largura_ = std::max<std::size_t>(largura, 1);
  // A prompt that began beyond the new right edge starts at column 0 instead.
  if (inicio_ >= largura_) inicio_ = 0;
  if (inicio_ > 0) ecra += "\x1b[" + std::to_string(inicio_) + "C";
  ecra += "\x1b[J";
  celula_do_cursor_ = 0;
  desenhadas_ = 0;
  desenhar_desde(0, ecra);
}

// Expects the cursor at the start of a free row, and forgets the earlier drawing so that prompt
// and line are drawn whole. While a question waits, the question is drawn in their place.
void EditorDeTeclas::desenhar_de_novo(std::string& ecra) {
  if (!pergunta_.empty()) {
    ecra += pergunta_;
    return;
  }
  inicio_ = 0;
  celula_do_cursor_ = 0;
  desenhadas_ = 0;
  if (!a_inserir_) {
    ecra += cursor_por_cima;
    cursor_mudado_ = true;
  }
  desenhar_desde(0, ecra);
}

// Takes text already converted, so sizes here are characters and cells alike.
void EditorDeTeclas::inserir(std::string_view cp860, std::string& ecra) {
  std::string nova = linha_;
  // Writing over takes the characters under the cursor; past the line's
  // end, both add.
  const std::size_t tirados = a_inserir_ ? 0 : std::min(cp860.size(), nova.size() - cursor_);
  // The inner min keeps the subtraction from wrapping below zero: a recalled line may be longer
  // than maximo_ if it was entered under a larger limit.
  const std::size_t cabe = std::min(cp860.size(), maximo_ - std::min(maximo_, nova.size() - tirados));
  // Never takes out more than it puts in. Writing "XY" over "abcd" at 3 with a limit of 4 gives
  // "abcX" and the bell.
  nova.replace(cursor_, std::min(tirados, cabe), cp860.substr(0, cabe));
  trocar_a_linha(std::move(nova), cursor_ + cabe, ecra);
  // What does not fit is dropped, and the bell says so.
  if (cabe < cp860.size()) ecra += campainha;
}

// The cursor must not lie beyond the end of the new text; nothing here checks it.
void EditorDeTeclas::trocar_a_linha(std::string nova, std::size_t cursor, std::string& ecra) {
  // Length of the common start, which stays on screen untouched: from "dir a" to "dir b" it is 4,
  // so a prompt of 4 cells means drawing from cell 8. The shorter length bounds the search, so
  // neither string is read past its end.
  const std::size_t iguais = static_cast<std::size_t>(
      std::mismatch(linha_.begin(), linha_.begin() + std::min(linha_.size(), nova.size()), nova.begin()).first -
      linha_.begin());
  const bool mudou = nova != linha_;
  linha_ = std::move(nova);
  cursor_ = cursor;
  if (mudou) {
    desenhar_desde(prompt_.size() + iguais, ecra);
  } else {
    ir_para(prompt_.size() + cursor_, ecra);
  }
}

void EditorDeTeclas::completar(std::string& ecra) {
  // Only the text before the cursor is offered. An empty completer counts as finding nothing and
  // rings the bell.
  const auto completacao = *completar_ ? (*completar_)(std::string_view(linha_).substr(0, cursor_)) : std::nullopt;
  if (!completacao) {
    ecra += campainha;
    return;
  }
  // The completer may not take more than stands before the cursor. For "type car" with 3 to delete
  // and "carta.txt" to insert, antes is "type " and the cursor lands at 14.
  const std::size_t apagar = std::min(completacao->apagar, cursor_);
  const std::string antes = linha_.substr(0, cursor_ - apagar);
  const std::string depois = linha_.substr(cursor_);
  const std::size_t cabe =
      std::min(completacao->texto.size(), maximo_ - std::min(maximo_, antes.size() + depois.size()));
  trocar_a_linha(antes + completacao->texto.substr(0, cabe) + depois, antes.size() + cabe, ecra);
  if (cabe < completacao->texto.size()) ecra += campainha;
  if (completacao->total > 0 && completacao->listar_todos) {
    // Too many to list unasked, as shells ask.
    para_a_linha_seguinte(ecra);
    // Set only after the move to the next row, because ir_para_o_fim clears a question that is
    // already there.
    pergunta_ = "Mostrar todas as " + std::to_string(completacao->total) + " possibilidades? (s/n)";
    por_listar_ = completacao->listar_todos;
    ecra += pergunta_;
    return;
  }
  if (!completacao->candidatos.empty()) mostrar_abaixo(em_colunas(completacao->candidatos, largura_), ecra);
}

void EditorDeTeclas::responder(std::string_view codigos, std::string& ecra) {
  // Taken out and cleared before anything is drawn: with pergunta_ still set, the redraw at the
  // end would show the question again instead of the line. Any key but s or S means no.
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
    // What is gathered so far goes out ahead of the names, which would otherwise overtake it.
    if (despejar_) {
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

void EditorDeTeclas::mostrar_a_historia(std::string& ecra) {
  if (historia_.empty()) {
    ecra += campainha;
    return;
  }
  std::string linhas;
  // Each row needs its line end, since mostrar_abaixo shows only rows that have one.
  for (std::size_t i = 0; i < historia_.size(); ++i) linhas += std::to_string(i + 1) + ": " + historia_[i] + "\n";
  mostrar_abaixo(linhas, ecra);
}

void EditorDeTeclas::procurar_na_historia(std::string& ecra) {
  // The older lines that start as the text before the cursor, the newest
  // first, round again past the oldest; the cursor stays.
  const std::string_view inicio = std::string_view(linha_).substr(0, cursor_);
  const std::size_t total = historia_.size();
  for (std::size_t passo = 1; passo <= total; ++passo) {
    // Walks backwards round total + 1 places, the extra one being the typed line. With 3 entries,
    // starting at 3 visits 2, 1, 0; starting at 1 visits 0, 3 (skipped) and 2.
    const std::size_t indice = (na_historia_ + total + 1 - passo) % (total + 1);
    if (indice == total || historia_[indice] == linha_ || !historia_[indice].starts_with(inicio)) continue;
    if (na_historia_ == total) por_acabar_ = linha_;
    // The match begins with the text before the cursor, so the unchanged cursor_ fits in it and
    // the next search uses the same start.
    na_historia_ = indice;
    trocar_a_linha(historia_[indice], cursor_, ecra);
    return;
  }
  ecra += campainha;
}

// Accepts indices from 0 to historia_.size(), the last bringing back the unfinished line. The
// cursor goes to the end.
void EditorDeTeclas::da_historia(std::size_t indice, std::string& ecra) {
  na_historia_ = indice;
  std::string nova = indice == historia_.size() ? por_acabar_ : historia_[indice];
  const std::size_t fim = nova.size();
  trocar_a_linha(std::move(nova), fim, ecra);
}

void EditorDeTeclas::guardar_na_historia() {
  // As a shell's history: no empty lines, no line twice in a row.
  if (linha_.empty() || (!historia_.empty() && historia_.back() == linha_)) return;
  // na_historia_ is not shifted along with the entries; comecar sets it anew for the next line.
  if (historia_.size() == linhas_na_historia) historia_.erase(historia_.begin());
  historia_.push_back(linha_);
}

void EditorDeTeclas::mostrar_abaixo(std::string_view linhas, std::string& ecra) {
  para_a_linha_seguinte(ecra);
  for (auto fim = linhas.find('\n'); fim != std::string_view::npos; fim = linhas.find('\n')) {
    ecra += conversor_.em_celulas(linhas.substr(0, fim));
    ecra += "\r\n";
    linhas.remove_prefix(fim + 1);
  }
  desenhar_de_novo(ecra);
}

// Brings the screen up to date from cell desde on, taking the cells before it as already right,
// and leaves the cursor at cursor_.
void EditorDeTeclas::desenhar_desde(std::size_t desde, std::string& ecra) {
  // Cells never drawn cannot be skipped, so drawing starts no later than the end of what is on
  // screen.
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
  // Erases the tail of a longer earlier text. It comes after the row change so that a cursor
  // waiting at the edge does not erase the last character.
  if (total < desenhadas_) ecra += "\x1b[J";
  desenhadas_ = total;
  celula_do_cursor_ = total;
  ir_para(prompt_.size() + cursor_, ecra);
}

// Moves by rows and columns worked out from cell numbers, so it is right only while
// celula_do_cursor_ is. At a width of 80 with the start at column 0, going from cell 85 to 3 is
// one row up, a carriage return and 3 columns right.
void EditorDeTeclas::ir_para(std::size_t para, std::string& ecra) {
  const std::size_t de = inicio_ + celula_do_cursor_;
  const std::size_t destino = inicio_ + para;
  celula_do_cursor_ = para;
  if (de == destino) return;
  const std::size_t linha_de = de / largura_;
  const std::size_t linha_para = destino / largura_;
  if (linha_para < linha_de) ecra += acima(linha_de - linha_para);
  // A line feed scrolls at the bottom of the screen, where a cursor-down sequence would stay put.
  for (std::size_t i = linha_de; i < linha_para; ++i) ecra += "\n";
  ecra += "\r";
  // Skipped for column 0, as terminals take a count of zero as one.
  if (destino % largura_ > 0) ecra += "\x1b[" + std::to_string(destino % largura_) + "C";
}

}  // namespace quibrel
