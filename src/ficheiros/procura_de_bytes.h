#pragma once

// Finding a byte 16 at a time. Written with the compiler's vector types, so
// that the one code becomes SSE2 on x86-64, wasm SIMD where the build asks
// for -msimd128 (the C library's memchr there goes a byte at a time), and
// plain words on any other machine. On an x86-64 that has AVX2, a long
// search strides 64 bytes at a time, 32 at once.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QUIBREL_AVX2_EM_RUNTIME 1
#endif

namespace quibrel::bytes {

inline constexpr std::size_t nenhum = std::string_view::npos;

namespace detalhe {

using Bloco = signed char __attribute__((vector_size(16)));
inline constexpr std::size_t largura = sizeof(Bloco);

inline Bloco carregar(const char* p) {
  Bloco bloco;
  std::memcpy(&bloco, p, largura);
  return bloco;
}

inline Bloco todos(char c) { return Bloco{} + static_cast<signed char>(c); }

/// One bit for each marked byte of a compared block, the first byte's
/// lowest: one instruction where the machine has it, two words otherwise.
inline std::uint32_t mascara(Bloco marcas) {
#if defined(__SSE2__)
  using BlocoDoSse2 = char __attribute__((vector_size(16)));
  return static_cast<std::uint32_t>(__builtin_ia32_pmovmskb128(std::bit_cast<BlocoDoSse2>(marcas)));
#elif defined(__wasm_simd128__)
  return static_cast<std::uint32_t>(__builtin_wasm_bitmask_i8x16(marcas));
#else
  std::uint64_t palavras[2];
  std::memcpy(palavras, &marcas, largura);
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < largura; ++i) {
    const std::uint64_t palavra = palavras[i / 8];
    const std::size_t byte = std::endian::native == std::endian::little ? i % 8 : 7 - i % 8;
    bits |= static_cast<std::uint32_t>((palavra >> (8 * byte)) & 1) << i;
  }
  return bits;
#endif
}

inline bool algum(Bloco marcas) { return mascara(marcas) != 0; }

/// The first and last marked byte of a block that has one.
inline std::size_t primeiro_marcado(Bloco marcas) { return static_cast<std::size_t>(std::countr_zero(mascara(marcas))); }
inline std::size_t ultimo_marcado(Bloco marcas) { return 31 - static_cast<std::size_t>(std::countl_zero(mascara(marcas))); }

/// The bytes equal to any of `Quantos` bytes.
template <std::size_t Quantos>
struct Igual {
  template <typename... Byte>
  explicit Igual(Byte... procurados) : bytes{procurados...}, blocos{todos(procurados)...} {}
  Bloco operator()(Bloco bloco) const {
    Bloco marcas = bloco == blocos[0];
    for (std::size_t i = 1; i < Quantos; ++i) marcas |= bloco == blocos[i];
    return marcas;
  }
  bool operator()(char c) const {
    for (std::size_t i = 0; i < Quantos; ++i) {
      if (c == bytes[i]) return true;
    }
    return false;
  }
  char bytes[Quantos];
  Bloco blocos[Quantos];
};

#if defined(QUIBREL_AVX2_EM_RUNTIME)
/// The bytes a wide stride passes over at a time.
inline constexpr std::size_t passada_larga = 64;

/// Where a wide search stopped: at the byte found, or where the whole
/// strides end.
struct Paragem {
  std::size_t posicao;
  bool achado;
};

/// Whether a byte of the 64 from `i` is marked in `m0` (its first 32) or
/// `m1`; `paragem` then says which, the first.
__attribute__((target("avx2"))) inline bool achado_em_64(__m256i m0, __m256i m1, std::size_t i, Paragem& paragem) {
  const __m256i marcas = _mm256_or_si256(m0, m1);
  if (_mm256_testz_si256(marcas, marcas)) return false;
  const std::uint64_t bits = static_cast<std::uint32_t>(_mm256_movemask_epi8(m0)) |
                             static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(m1))) << 32;
  paragem = {i + static_cast<std::size_t>(std::countr_zero(bits)), true};
  return true;
}

/// The first of the bytes sought within the whole strides from `p`. Built
/// for AVX2 alone and called only where the processor has it: a long
/// search then runs half the instructions of the 16-byte loop.
template <std::size_t Quantos>
__attribute__((target("avx2"))) Paragem primeiro_avx2(const char* p, std::size_t n, const Igual<Quantos>& igual) {
  __m256i procurados[Quantos];
  for (std::size_t j = 0; j < Quantos; ++j) procurados[j] = _mm256_set1_epi8(igual.bytes[j]);
  std::size_t i = 0;
  Paragem paragem{};
  for (; i + passada_larga <= n; i += passada_larga) {
    const __m256i b0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    const __m256i b1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 32));
    __m256i m0 = _mm256_cmpeq_epi8(b0, procurados[0]);
    __m256i m1 = _mm256_cmpeq_epi8(b1, procurados[0]);
    for (std::size_t j = 1; j < Quantos; ++j) {
      m0 = _mm256_or_si256(m0, _mm256_cmpeq_epi8(b0, procurados[j]));
      m1 = _mm256_or_si256(m1, _mm256_cmpeq_epi8(b1, procurados[j]));
    }
    if (achado_em_64(m0, m1, i, paragem)) return paragem;
  }
  return {i, false};
}
#endif

template <std::size_t Quantos>
std::size_t primeiro(std::string_view texto, const Igual<Quantos>& igual) {
  const char* p = texto.data();
  const std::size_t n = texto.size();
  if (n < largura) {
    for (std::size_t i = 0; i < n; ++i) {
      if (igual(p[i])) return i;
    }
    return nenhum;
  }
  std::size_t i = 0;
#if defined(QUIBREL_AVX2_EM_RUNTIME)
  if (n >= passada_larga && __builtin_cpu_supports("avx2")) {
    const Paragem paragem = primeiro_avx2(p, n, igual);
    if (paragem.achado) return paragem.posicao;
    i = paragem.posicao;
  }
#endif
  // Four blocks at a time: one test of the four for the usual stretch
  // without the byte.
  for (; i + 4 * largura <= n; i += 4 * largura) {
    const Bloco m0 = igual(carregar(p + i));
    const Bloco m1 = igual(carregar(p + i + largura));
    const Bloco m2 = igual(carregar(p + i + 2 * largura));
    const Bloco m3 = igual(carregar(p + i + 3 * largura));
    if (!algum(m0 | m1 | m2 | m3)) continue;
    if (algum(m0)) return i + primeiro_marcado(m0);
    if (algum(m1)) return i + largura + primeiro_marcado(m1);
    if (algum(m2)) return i + 2 * largura + primeiro_marcado(m2);
    return i + 3 * largura + primeiro_marcado(m3);
  }
  for (; i + largura <= n; i += largura) {
    const Bloco m = igual(carregar(p + i));
    if (algum(m)) return i + primeiro_marcado(m);
  }
  if (i == n) return nenhum;
  // The last block ends at the end; the bytes it shares with the one
  // before hold none.
  const Bloco m = igual(carregar(p + n - largura));
  return algum(m) ? n - largura + primeiro_marcado(m) : nenhum;
}

template <std::size_t Quantos>
std::size_t ultimo(std::string_view texto, const Igual<Quantos>& igual) {
  const char* p = texto.data();
  std::size_t n = texto.size();
  if (n < largura) {
    while (n > 0) {
      if (igual(p[--n])) return n;
    }
    return nenhum;
  }
  for (; n >= largura; n -= largura) {
    const Bloco m = igual(carregar(p + n - largura));
    if (algum(m)) return n - largura + ultimo_marcado(m);
  }
  if (n == 0) return nenhum;
  // The first block starts at the start, as the last did above.
  const Bloco m = igual(carregar(p));
  return algum(m) ? ultimo_marcado(m) : nenhum;
}

}  // namespace detalhe

/// Where the first byte of `texto` that is one of `procurados` stands, or
/// `nenhum`.
template <typename... Byte>
std::size_t primeiro(std::string_view texto, Byte... procurados) {
  return detalhe::primeiro(texto, detalhe::Igual<sizeof...(Byte)>(procurados...));
}
/// The places of the bytes of `texto` that are one of `procurados`, one
/// after the other. A block is looked at when the places before it are all
/// given, so what the caller changes up to the last place given is never
/// looked at again.
template <std::size_t Quantos>
class Ocorrencias {
 public:
  template <typename... Byte>
  explicit Ocorrencias(std::string_view texto, Byte... procurados) : texto_(texto), igual_(procurados...) {}

  /// The next place, or `nenhum`.
  std::size_t seguinte() {
    using namespace detalhe;
    while (marcas_ == 0) {
      if (proximo_ + largura > texto_.size()) return na_cauda();
      marcas_ = mascara(igual_(carregar(texto_.data() + proximo_)));
      bloco_ = proximo_;
      proximo_ += largura;
    }
    const auto lugar = static_cast<std::size_t>(std::countr_zero(marcas_));
    marcas_ &= marcas_ - 1;
    return bloco_ + lugar;
  }

 private:
  /// The last bytes, fewer than a block, one at a time.
  std::size_t na_cauda() {
    while (proximo_ < texto_.size()) {
      if (igual_(texto_[proximo_++])) return proximo_ - 1;
    }
    return nenhum;
  }

  std::string_view texto_;
  detalhe::Igual<Quantos> igual_;
  std::uint32_t marcas_ = 0;
  std::size_t bloco_ = 0;
  std::size_t proximo_ = 0;
};

template <typename... Byte>
Ocorrencias(std::string_view, Byte...) -> Ocorrencias<sizeof...(Byte)>;

/// Whether one of the last `quantos` bytes of `texto` is one of
/// `procurados`. Blocks of 16 from the end, the last one cut to what is
/// left by a shift when `texto` holds it whole: as many compares for every
/// call of the same `quantos`, so a loop that asks it of each line is not
/// thrown by where a byte stands.
template <typename... Byte>
bool algum_nos_ultimos(std::string_view texto, std::size_t quantos, Byte... procurados) {
  using namespace detalhe;
  const Igual<sizeof...(Byte)> igual(procurados...);
  if (texto.size() < (quantos + largura - 1) / largura * largura) {
    return primeiro(texto.substr(texto.size() - quantos), igual) != nenhum;
  }
  const char* fim = texto.data() + texto.size();
  std::uint32_t bits = 0;
  for (; quantos >= largura; quantos -= largura, fim -= largura) bits |= mascara(igual(carregar(fim - largura)));
  if (quantos > 0) bits |= mascara(igual(carregar(fim - largura))) >> (largura - quantos);
  return bits != 0;
}

/// A stretch of `texto`, which starts at a line's start, where a text-mode
/// reader sees only lines that are neither empty nor 255 bytes long or
/// more, and that hold none of the bytes `a`, `b` and `c`: how many bytes it
/// covers, a multiple of 128 in which every 128 bytes hold a LF, no LF
/// follows a LF or a LF and a CR, and every CR comes before a LF. The 2
/// bytes after it are looked at too. No byte is looked at one by one, so a
/// reader can pass over it at the speed of a search.
inline std::size_t trecho_de_linhas_curtas(std::string_view texto, char a, char b, char c) {
  using namespace detalhe;
  constexpr std::size_t trecho = 128;
  constexpr std::size_t palavra = 64;
  if (texto.empty() || texto.front() == '\n' || texto.front() == '\r') return 0;
  const Bloco lf = todos('\n');
  const Bloco cr = todos('\r');
  const Igual<3> procurados(a, b, c);
  // The LFs, CRs and bytes looked for of 64 bytes from `q`, a bit a byte.
  struct Marcas {
    std::uint64_t lfs = 0;
    std::uint64_t crs = 0;
    std::uint64_t outros = 0;
  };
  const auto marcar = [&](const char* q) {
    Marcas m;
    for (std::size_t i = 0; i < palavra; i += largura) {
      const Bloco bloco = carregar(q + i);
      m.lfs |= std::uint64_t{mascara(bloco == lf)} << i;
      m.crs |= std::uint64_t{mascara(bloco == cr)} << i;
      m.outros |= std::uint64_t{mascara(procurados(bloco))} << i;
    }
    return m;
  };
  // Bytes with a LF next, or a CR and then a LF; a CR without a LF next.
  const auto mas = [](const Marcas& m, const Marcas& seguinte) {
    const std::uint64_t lf_a_seguir = (m.lfs >> 1) | (seguinte.lfs << 63);
    const std::uint64_t cr_a_seguir = (m.crs >> 1) | (seguinte.crs << 63);
    const std::uint64_t lf_dois_depois = (m.lfs >> 2) | (seguinte.lfs << 62);
    return (m.lfs & (lf_a_seguir | (cr_a_seguir & lf_dois_depois))) | (m.crs & ~lf_a_seguir) | m.outros;
  };
  const char* p = texto.data();
  std::size_t feito = 0;
  if (texto.size() < trecho + palavra) return 0;
  Marcas primeira = marcar(p);
  for (; feito + trecho + palavra <= texto.size(); feito += trecho) {
    const Marcas segunda = marcar(p + feito + palavra);
    const Marcas depois = marcar(p + feito + trecho);
    if ((primeira.lfs | segunda.lfs) == 0 || mas(primeira, segunda) != 0 || mas(segunda, depois) != 0) break;
    primeira = depois;
  }
  return feito;
}

/// The LFs, the CRs and the bytes `outros` stands for among the 64 bytes
/// from `p`, a bit a byte, the first byte's lowest.
struct Marcas64 {
  std::uint64_t lfs = 0;
  std::uint64_t crs = 0;
  std::uint64_t outros = 0;
};
#if defined(QUIBREL_AVX2_EM_RUNTIME)
namespace detalhe {
template <std::size_t Quantos>
__attribute__((target("avx2"))) Marcas64 marcar_64_avx2(const char* p, const Igual<Quantos>& outros) {
  const __m256i lf = _mm256_set1_epi8('\n');
  const __m256i cr = _mm256_set1_epi8('\r');
  Marcas64 m;
  for (std::size_t i = 0; i < 64; i += 32) {
    const __m256i bloco = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    __m256i marcas = _mm256_cmpeq_epi8(bloco, _mm256_set1_epi8(outros.bytes[0]));
    for (std::size_t j = 1; j < Quantos; ++j) {
      marcas = _mm256_or_si256(marcas, _mm256_cmpeq_epi8(bloco, _mm256_set1_epi8(outros.bytes[j])));
    }
    m.lfs |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bloco, lf)))} << i;
    m.crs |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bloco, cr)))} << i;
    m.outros |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(marcas))} << i;
  }
  return m;
}
}  // namespace detalhe
#endif

template <std::size_t Quantos>
Marcas64 marcar_64(const char* p, const detalhe::Igual<Quantos>& outros) {
  using namespace detalhe;
#if defined(QUIBREL_AVX2_EM_RUNTIME)
  if (__builtin_cpu_supports("avx2")) return marcar_64_avx2(p, outros);
#endif
  const Bloco lf = todos('\n');
  const Bloco cr = todos('\r');
  Marcas64 m;
  for (std::size_t i = 0; i < 64; i += largura) {
    const Bloco bloco = carregar(p + i);
    m.lfs |= std::uint64_t{mascara(bloco == lf)} << i;
    m.crs |= std::uint64_t{mascara(bloco == cr)} << i;
    m.outros |= std::uint64_t{mascara(outros(bloco))} << i;
  }
  return m;
}

/// Two bytes `distancia` apart, as in a name or a header. A letter is
/// compared with its 0x20 bit set, so in either case (a-z only, as names
/// are compared); any other byte only as itself.
struct Par {
  Par(char a, char b, std::size_t d) : primeiro(dobrado(a)), segundo(dobrado(b)), dobra_primeiro(dobra(a)), dobra_segundo(dobra(b)), distancia(d) {}
  static char dobra(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ? 0x20 : 0; }
  static char dobrado(char c) { return static_cast<char>(c | dobra(c)); }
  bool em(const char* p) const {
    return static_cast<char>(p[0] | dobra_primeiro) == primeiro && static_cast<char>(p[distancia] | dobra_segundo) == segundo;
  }
  char primeiro;
  char segundo;
  char dobra_primeiro;
  char dobra_segundo;
  std::size_t distancia;
};

namespace detalhe {

/// What a search for a pair also stops at: Ctrl-Z, and a CR with no LF
/// right after it (or at the very end), the bytes a text-mode reader does
/// not read as they stand.
inline bool estranho(std::string_view texto, std::size_t i) {
  return texto[i] == '\x1a' || (texto[i] == '\r' && (i + 1 == texto.size() || texto[i + 1] != '\n'));
}

struct BlocosDoPar {
  explicit BlocosDoPar(const Par& par)
      : primeiro(todos(par.primeiro)), segundo(todos(par.segundo)), dobra_primeiro(todos(par.dobra_primeiro)),
        dobra_segundo(todos(par.dobra_segundo)) {}
  Bloco operator()(const char* p, std::size_t distancia) const {
    return ((carregar(p) | dobra_primeiro) == primeiro) & ((carregar(p + distancia) | dobra_segundo) == segundo);
  }
  Bloco primeiro, segundo, dobra_primeiro, dobra_segundo;
};

#if defined(QUIBREL_AVX2_EM_RUNTIME)
/// The pair's bytes, and those a reader does not read as they stand, 32 at
/// a time.
struct ParAvx2 {
  __m256i primeiro, segundo, dobra_primeiro, dobra_segundo, ctrl_z, cr, lf;
};

__attribute__((target("avx2"))) inline __m256i marcar_par_avx2(const char* q, std::size_t distancia, const ParAvx2& par) {
  const __m256i aqui = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
  const __m256i seguinte = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + 1));
  const __m256i longe = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + distancia));
  const __m256i pares = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(aqui, par.dobra_primeiro), par.primeiro),
                                         _mm256_cmpeq_epi8(_mm256_or_si256(longe, par.dobra_segundo), par.segundo));
  const __m256i crs_soltos = _mm256_andnot_si256(_mm256_cmpeq_epi8(seguinte, par.lf), _mm256_cmpeq_epi8(aqui, par.cr));
  return _mm256_or_si256(_mm256_or_si256(pares, crs_soltos), _mm256_cmpeq_epi8(aqui, par.ctrl_z));
}

/// The first place of the pair or of a byte not read as it stands, within
/// the whole strides from `p` whose next byte, and the pair's second, are
/// within `n`.
__attribute__((target("avx2"))) inline Paragem primeiro_par_avx2(const char* p, std::size_t n, const Par& par) {
  const ParAvx2 blocos{_mm256_set1_epi8(par.primeiro), _mm256_set1_epi8(par.segundo), _mm256_set1_epi8(par.dobra_primeiro),
                       _mm256_set1_epi8(par.dobra_segundo), _mm256_set1_epi8('\x1a'), _mm256_set1_epi8('\r'),
                       _mm256_set1_epi8('\n')};
  const std::size_t alcance = std::max<std::size_t>(par.distancia, 1);
  std::size_t i = 0;
  Paragem paragem{};
  for (; i + passada_larga + alcance <= n; i += passada_larga) {
    const __m256i m0 = marcar_par_avx2(p + i, par.distancia, blocos);
    const __m256i m1 = marcar_par_avx2(p + i + 32, par.distancia, blocos);
    if (achado_em_64(m0, m1, i, paragem)) return paragem;
  }
  return {i, false};
}

/// The same with AVX-512BW, 64 bytes at once, where the processor has it:
/// a pass over the whole held memory then costs half the instructions.
__attribute__((target("avx512bw"))) inline Paragem primeiro_par_avx512(const char* p, std::size_t n, const Par& par) {
  const __m512i primeiro = _mm512_set1_epi8(par.primeiro);
  const __m512i segundo = _mm512_set1_epi8(par.segundo);
  const __m512i dobra_primeiro = _mm512_set1_epi8(par.dobra_primeiro);
  const __m512i dobra_segundo = _mm512_set1_epi8(par.dobra_segundo);
  const __m512i ctrl_z = _mm512_set1_epi8('\x1a');
  const __m512i cr = _mm512_set1_epi8('\r');
  const __m512i lf = _mm512_set1_epi8('\n');
  const std::size_t alcance = std::max<std::size_t>(par.distancia, 1);
  std::size_t i = 0;
  for (; i + passada_larga + alcance <= n; i += passada_larga) {
    const __m512i aqui = _mm512_loadu_si512(p + i);
    const __m512i seguinte = _mm512_loadu_si512(p + i + 1);
    const __m512i longe = _mm512_loadu_si512(p + i + par.distancia);
    const __mmask64 pares = _mm512_mask_cmpeq_epi8_mask(_mm512_cmpeq_epi8_mask(_mm512_or_si512(aqui, dobra_primeiro), primeiro),
                                                        _mm512_or_si512(longe, dobra_segundo), segundo);
    const __mmask64 crs_soltos = _mm512_mask_cmpneq_epi8_mask(_mm512_cmpeq_epi8_mask(aqui, cr), seguinte, lf);
    const std::uint64_t marcas = pares | crs_soltos | _mm512_cmpeq_epi8_mask(aqui, ctrl_z);
    if (marcas != 0) return {i + static_cast<std::size_t>(std::countr_zero(marcas)), true};
  }
  return {i, false};
}
#endif

}  // namespace detalhe

/// Where the pair first stands in `texto`, its second byte within it, or
/// the first byte a text-mode reader does not read as it stands (Ctrl-Z, a
/// CR with no LF after it), whichever comes first; or `nenhum`.
inline std::size_t primeiro_par(std::string_view texto, const Par& par) {
  using namespace detalhe;
  const char* p = texto.data();
  const std::size_t n = texto.size();
  const std::size_t alcance = std::max<std::size_t>(par.distancia, 1);
  std::size_t i = 0;
#if defined(QUIBREL_AVX2_EM_RUNTIME)
  if (n >= passada_larga + alcance && __builtin_cpu_supports("avx2")) {
    const Paragem paragem = __builtin_cpu_supports("avx512bw") ? primeiro_par_avx512(p, n, par) : primeiro_par_avx2(p, n, par);
    if (paragem.achado) return paragem.posicao;
    i = paragem.posicao;
  }
#endif
  const BlocosDoPar pares(par);
  const Bloco ctrl_z = todos('\x1a');
  const Bloco cr = todos('\r');
  const Bloco lf = todos('\n');
  for (; i + largura + alcance <= n; i += largura) {
    const Bloco aqui = carregar(p + i);
    const Bloco marcas = pares(p + i, par.distancia) | (aqui == ctrl_z) | ((aqui == cr) & ~(carregar(p + i + 1) == lf));
    if (algum(marcas)) return i + primeiro_marcado(marcas);
  }
  for (; i < n; ++i) {
    if ((i + par.distancia < n && par.em(p + i)) || estranho(texto, i)) return i;
  }
  return nenhum;
}

/// Where the pair last stands in `texto`, both its bytes within it, or
/// `nenhum`.
inline std::size_t ultimo_par(std::string_view texto, const Par& par) {
  using namespace detalhe;
  if (texto.size() <= par.distancia) return nenhum;
  const char* p = texto.data();
  // The places the pair may start at.
  std::size_t n = texto.size() - par.distancia;
  const BlocosDoPar pares(par);
  for (; n >= largura; n -= largura) {
    const Bloco marcas = pares(p + n - largura, par.distancia);
    if (algum(marcas)) return n - largura + ultimo_marcado(marcas);
  }
  while (n > 0) {
    if (par.em(p + --n)) return n;
  }
  return nenhum;
}

/// Where the last byte that is `a` stands, or `nenhum`.
inline std::size_t ultimo(std::string_view texto, char a) { return detalhe::ultimo(texto, detalhe::Igual<1>(a)); }

}  // namespace quibrel::bytes
