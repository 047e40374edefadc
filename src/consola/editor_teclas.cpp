#include "consola/editor_teclas.h"

#include <algorithm>
#include <limits>

#include "texto/colunas.h"
#include "consola/consola.h"

namespace quibrel {

namespace {

constexpr std::size_t linhas_na_historia = 500;
constexpr std::string_view campainha = "\a";

}  // namespace

enum class EditorDeTeclas::Accao {
  nova_linha,
  apagar_atras,
  apagar_aqui,
  apagar_aqui_ou_acabar,
  esquerda,
  direita,
  inicio,
  fim,
  acima,
  abaixo,
  completar,
  cortar_ate_ao_fim,
  cortar_a_linha,
  limpar_o_ecra,
};

EditorDeTeclas::EditorDeTeclas(const ConversorCp860& conversor) : conversor_(conversor) {}

void EditorDeTeclas::comecar(std::string_view prompt, const Completador& completar, std::size_t maximo,
                             std::size_t largura, std::string& ecra) {
  prompt_ = prompt;
  linha_.clear();
  cursor_ = 0;
  maximo_ = maximo;
  largura_ = std::max<std::size_t>(largura, 1);
  completar_ = &completar;
  na_historia_ = historia_.size();
  por_acabar_.clear();
  celula_do_cursor_ = 0;
  redesenhar(ecra);
}

EditorDeTeclas::Resultado EditorDeTeclas::tecla(std::string_view codigos, std::string& ecra) {
  struct Ligacao {
    std::string_view codigos;
    Accao accao;
  };
  // Cursor keys come in both the normal and the application forms.
  static constexpr Ligacao ligacoes[] = {
      {"\r", Accao::nova_linha},         {"\n", Accao::nova_linha},
      {"\x7f", Accao::apagar_atras},     {"\x08", Accao::apagar_atras},
      {"\x1b[3~", Accao::apagar_aqui},   {"\x04", Accao::apagar_aqui_ou_acabar},
      {"\x1b[D", Accao::esquerda},       {"\x1bOD", Accao::esquerda},
      {"\x02", Accao::esquerda},         {"\x1b[C", Accao::direita},
      {"\x1bOC", Accao::direita},        {"\x06", Accao::direita},
      {"\x1b[H", Accao::inicio},         {"\x1bOH", Accao::inicio},
      {"\x1b[1~", Accao::inicio},        {"\x01", Accao::inicio},
      {"\x1b[F", Accao::fim},            {"\x1bOF", Accao::fim},
      {"\x1b[4~", Accao::fim},           {"\x05", Accao::fim},
      {"\x1b[A", Accao::acima},          {"\x1bOA", Accao::acima},
      {"\x10", Accao::acima},            {"\x1b[B", Accao::abaixo},
      {"\x1bOB", Accao::abaixo},         {"\x0e", Accao::abaixo},
      {"\t", Accao::completar},          {"\x0b", Accao::cortar_ate_ao_fim},
      {"\x15", Accao::cortar_a_linha},   {"\x0c", Accao::limpar_o_ecra},
  };
  const auto ligacao = std::find_if(std::begin(ligacoes), std::end(ligacoes),
                                    [&](const Ligacao& l) { return l.codigos == codigos; });
  if (ligacao == std::end(ligacoes)) {
    // Any other control or escape sequence does nothing; text is typed.
    const auto primeiro = static_cast<unsigned char>(codigos.empty() ? '\0' : codigos.front());
    if (primeiro >= 0x20 && primeiro != 0x7F) {
      inserir(conversor_.de_utf8(codigos, std::numeric_limits<std::size_t>::max()), ecra);
    }
    return Resultado::continua;
  }
  switch (ligacao->accao) {
    case Accao::nova_linha:
      ir_para_o_fim(ecra);
      // At the right edge the cursor already stands at the start of a row.
      if ((prompt_.size() + linha_.size()) % largura_ != 0) ecra += "\r\n";
      guardar_na_historia();
      return Resultado::linha;
    case Accao::apagar_atras:
      if (cursor_ == 0) break;
      linha_.erase(--cursor_, 1);
      redesenhar(ecra);
      break;
    case Accao::apagar_aqui_ou_acabar:
      if (linha_.empty()) return Resultado::fim;
      [[fallthrough]];
    case Accao::apagar_aqui:
      if (cursor_ == linha_.size()) break;
      linha_.erase(cursor_, 1);
      redesenhar(ecra);
      break;
    case Accao::esquerda:
      if (cursor_ == 0) break;
      --cursor_;
      redesenhar(ecra);
      break;
    case Accao::direita:
      if (cursor_ == linha_.size()) break;
      ++cursor_;
      redesenhar(ecra);
      break;
    case Accao::inicio:
      cursor_ = 0;
      redesenhar(ecra);
      break;
    case Accao::fim:
      cursor_ = linha_.size();
      redesenhar(ecra);
      break;
    case Accao::acima:
      if (na_historia_ == 0) {
        ecra += campainha;
        break;
      }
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
      linha_.resize(cursor_);
      redesenhar(ecra);
      break;
    case Accao::cortar_a_linha:
      linha_.clear();
      cursor_ = 0;
      redesenhar(ecra);
      break;
    case Accao::limpar_o_ecra:
      ecra += sequencia_limpar_ecra;
      celula_do_cursor_ = 0;
      redesenhar(ecra);
      break;
  }
  return Resultado::continua;
}

void EditorDeTeclas::ir_para_o_fim(std::string& ecra) {
  const std::size_t fim = prompt_.size() + linha_.size();
  mover(celula_do_cursor_, fim, ecra);
  celula_do_cursor_ = fim;
}

void EditorDeTeclas::inserir(std::string_view cp860, std::string& ecra) {
  const std::size_t cabe = std::min(cp860.size(), maximo_ - std::min(maximo_, linha_.size()));
  linha_.insert(cursor_, cp860.substr(0, cabe));
  cursor_ += cabe;
  redesenhar(ecra);
  // What does not fit is dropped, and the bell says so.
  if (cabe < cp860.size()) ecra += campainha;
}

void EditorDeTeclas::completar(std::string& ecra) {
  const auto completacao = *completar_ ? (*completar_)(std::string_view(linha_).substr(0, cursor_)) : std::nullopt;
  if (!completacao) {
    ecra += campainha;
    return;
  }
  const std::size_t apagar = std::min(completacao->apagar, cursor_);
  linha_.erase(cursor_ - apagar, apagar);
  cursor_ -= apagar;
  inserir(completacao->texto, ecra);
  if (completacao->candidatos.empty()) return;
  // The names go below the line, and the line is drawn again under them.
  ir_para_o_fim(ecra);
  ecra += "\r\n";
  const std::string lista = em_colunas(completacao->candidatos, largura_);
  std::string_view resto = lista;
  for (auto fim = resto.find('\n'); fim != std::string_view::npos; fim = resto.find('\n')) {
    ecra += conversor_.em_celulas(resto.substr(0, fim));
    ecra += "\r\n";
    resto.remove_prefix(fim + 1);
  }
  celula_do_cursor_ = 0;
  redesenhar(ecra);
}

void EditorDeTeclas::da_historia(std::size_t indice, std::string& ecra) {
  na_historia_ = indice;
  linha_ = indice == historia_.size() ? por_acabar_ : historia_[indice];
  cursor_ = linha_.size();
  redesenhar(ecra);
}

void EditorDeTeclas::guardar_na_historia() {
  // As a shell's history: no empty lines, no line twice in a row.
  if (linha_.empty() || (!historia_.empty() && historia_.back() == linha_)) return;
  if (historia_.size() == linhas_na_historia) historia_.erase(historia_.begin());
  historia_.push_back(linha_);
}

void EditorDeTeclas::redesenhar(std::string& ecra) {
  mover(celula_do_cursor_, 0, ecra);
  ecra += "\x1b[J";
  ecra += conversor_.em_celulas(prompt_);
  ecra += conversor_.em_celulas(linha_);
  const std::size_t escritas = prompt_.size() + linha_.size();
  // After the last cell of a row the cursor waits there for the next
  // character before it wraps.
  const std::size_t onde = escritas > 0 && escritas % largura_ == 0 ? escritas - 1 : escritas;
  celula_do_cursor_ = prompt_.size() + cursor_;
  mover(onde, celula_do_cursor_, ecra);
}

void EditorDeTeclas::mover(std::size_t de, std::size_t para, std::string& ecra) const {
  if (de == para) return;
  const std::size_t linha_de = de / largura_;
  const std::size_t linha_para = para / largura_;
  if (linha_para < linha_de) ecra += "\x1b[" + std::to_string(linha_de - linha_para) + "A";
  for (std::size_t i = linha_de; i < linha_para; ++i) ecra += "\n";
  ecra += "\r";
  if (para % largura_ > 0) ecra += "\x1b[" + std::to_string(para % largura_) + "C";
}

}  // namespace quibrel
