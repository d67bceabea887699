// Built-ins 1-30: output, the random generator, number parsing and arithmetic.
#include <cfloat>
#include <climits>
#include <cmath>

#include "platform/CLocale.h"
#include "script/CZBuiltins.h"
#include "script/CZContext.h"
#include "script/CZError.h"
#include "script/CZFunc.h"
#include "script/CZFuncList.h"
#include "script/CZRandom.h"

namespace {

// Scripts hold floats in single precision: out-of-range results become infinities, as IEEE
// rounding gives them, without an undefined conversion.
float ToFloat(double value) {
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(FLT_MAX))
        return value > 0 ? INFINITY : -INFINITY;
    return static_cast<float>(value);
}

// Truncation to an int; values beyond the int range saturate, and NaN gives 0.
int32_t ToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

void Output(CZFuncExt& function, CZContext& context, bool newLine) {
    CZFuncList* list = context.GetFuncList();
    if (!list || !list->GetOutputSink()) {
        SetBuiltinResult(function, int32_t{0});
        return;
    }
    CString text = GetBuiltinArgString(context, 0);
    if (newLine) text += '\n';
    // The sink takes a NUL-terminated text: it sees the bytes up to a NUL inside the text.
    list->GetOutputSink()(text.c_str());
    SetBuiltinResult(function, static_cast<int32_t>(text.GetLength()));
}

void Write(CZFuncExt& f, CZContext& c) { Output(f, c, false); }
void WriteLn(CZFuncExt& f, CZContext& c) { Output(f, c, true); }

void Seed(CZFuncExt& f, CZContext& c) {
    const int32_t seed = GetBuiltinArgInt(c, 0);
    zrandom::Seed(static_cast<uint32_t>(seed));
    SetBuiltinResult(f, seed);
}

void Random(CZFuncExt& f, CZContext& c) {
    const int32_t bound = GetBuiltinArgInt(c, 0);
    // No number is drawn for a bound of 0: the remainder would divide by zero.
    if (bound == 0) throw CZError(CZError::ZE_DIVISION_BY_ZERO, "Random(0)");
    // The draw is never negative, so the remainder takes its sign and stays within |bound|.
    SetBuiltinResult(f, static_cast<int32_t>(zrandom::Draw() % bound));
}

void ParseInt(CZFuncExt& f, CZContext& c) {
    const CString text = GetBuiltinArgString(c, 0);
    const long value = clocale_fmt::ParseLong(text.c_str(), nullptr, 10);
    SetBuiltinResult(f, static_cast<int32_t>(value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : value));
}

void ParseFloat(CZFuncExt& f, CZContext& c) {
    const CString text = GetBuiltinArgString(c, 0);
    SetBuiltinResult(f, ToFloat(clocale_fmt::ParseDouble(text.c_str())));
}

void Abs(CZFuncExt& f, CZContext& c) {
    const int32_t value = GetBuiltinArgInt(c, 0);
    SetBuiltinResult(f, value < 0 && value != INT32_MIN ? -value : value);
}

// The float functions of one and two arguments, each the library function of its name.
template <double (*Fn)(double)>
void Float1(CZFuncExt& f, CZContext& c) {
    const double x = GetBuiltinArgFloat(c, 0);
    SetBuiltinResult(f, ToFloat(Fn(x)));
}

template <double (*Fn)(double, double)>
void Float2(CZFuncExt& f, CZContext& c) {
    const double x = GetBuiltinArgFloat(c, 0);
    const double y = GetBuiltinArgFloat(c, 1);
    SetBuiltinResult(f, ToFloat(Fn(x, y)));
}

double CallAcos(double x) { return std::acos(x); }
double CallAsin(double x) { return std::asin(x); }
double CallAtan(double x) { return std::atan(x); }
double CallAtan2(double y, double x) { return std::atan2(y, x); }
double CallCos(double x) { return std::cos(x); }
double CallCosh(double x) { return std::cosh(x); }
double CallExp(double x) { return std::exp(x); }
double CallFabs(double x) { return std::fabs(x); }
double CallLog(double x) { return std::log(x); }
double CallLog10(double x) { return std::log10(x); }
double CallPow(double x, double y) { return std::pow(x, y); }
double CallSin(double x) { return std::sin(x); }
double CallSinh(double x) { return std::sinh(x); }
double CallSqrt(double x) { return std::sqrt(x); }
double CallTan(double x) { return std::tan(x); }
double CallTanh(double x) { return std::tanh(x); }

void Ceil(CZFuncExt& f, CZContext& c) {
    const double x = GetBuiltinArgFloat(c, 0);
    SetBuiltinResult(f, ToInt(std::ceil(x)));
}

void Floor(CZFuncExt& f, CZContext& c) {
    const double x = GetBuiltinArgFloat(c, 0);
    SetBuiltinResult(f, ToInt(std::floor(x)));
}

// Equal values, and any comparison with a NaN, give the second argument.
void Fmin(CZFuncExt& f, CZContext& c) {
    const float a = GetBuiltinArgFloat(c, 0);
    const float b = GetBuiltinArgFloat(c, 1);
    SetBuiltinResult(f, b > a ? a : b);
}

void Fmax(CZFuncExt& f, CZContext& c) {
    const float a = GetBuiltinArgFloat(c, 0);
    const float b = GetBuiltinArgFloat(c, 1);
    SetBuiltinResult(f, b < a ? a : b);
}

void Min(CZFuncExt& f, CZContext& c) {
    const int32_t a = GetBuiltinArgInt(c, 0);
    const int32_t b = GetBuiltinArgInt(c, 1);
    SetBuiltinResult(f, a >= b ? b : a);
}

void Max(CZFuncExt& f, CZContext& c) {
    const int32_t a = GetBuiltinArgInt(c, 0);
    const int32_t b = GetBuiltinArgInt(c, 1);
    SetBuiltinResult(f, b >= a ? b : a);
}

// Each part is reduced by 256 with the sign of the part; a negative remainder prints as its
// 32-bit two's complement, as the colour code has always shown it.
void RGBToHex(CZFuncExt& f, CZContext& c) {
    const int32_t red = GetBuiltinArgInt(c, 0);
    const int32_t green = GetBuiltinArgInt(c, 1);
    const int32_t blue = GetBuiltinArgInt(c, 2);
    SetBuiltinResult(f, CString::Formatted("#%02X%02X%02X", static_cast<unsigned>(red % 256),
                                           static_cast<unsigned>(green % 256), static_cast<unsigned>(blue % 256)));
}

}  // namespace

void RegisterNumberBuiltins(CZFuncList& list) {
    const CZValue s{CString()}, i{int32_t{0}}, x{0.0f};
    AddBuiltin(list, Write, "Write", s, &s);
    AddBuiltin(list, WriteLn, "WriteLn", s, &s);
    AddBuiltin(list, Seed, "Seed", i, &i);
    AddBuiltin(list, Random, "Random", i, &i);
    AddBuiltin(list, ParseInt, "ParseInt", i, &s);
    AddBuiltin(list, ParseFloat, "ParseFloat", x, &s);
    AddBuiltin(list, Abs, "Abs", i, &i);
    AddBuiltin(list, Float1<CallAcos>, "Acos", x, &x);
    AddBuiltin(list, Float1<CallAsin>, "Asin", x, &x);
    AddBuiltin(list, Float1<CallAtan>, "Atan", x, &x);
    AddBuiltin(list, Float2<CallAtan2>, "Atan2", x, &x, &x);
    AddBuiltin(list, Ceil, "Ceil", i, &x);
    AddBuiltin(list, Float1<CallCos>, "Cos", x, &x);
    AddBuiltin(list, Float1<CallCosh>, "Cosh", x, &x);
    AddBuiltin(list, Float1<CallExp>, "Exp", x, &x);
    AddBuiltin(list, Float1<CallFabs>, "Fabs", x, &x);
    AddBuiltin(list, Floor, "Floor", i, &x);
    AddBuiltin(list, Fmin, "Fmin", x, &x, &x);
    AddBuiltin(list, Fmax, "Fmax", x, &x, &x);
    AddBuiltin(list, Float1<CallLog>, "Log", x, &x);
    AddBuiltin(list, Float1<CallLog10>, "Log10", x, &x);
    AddBuiltin(list, Min, "Min", i, &i, &i);
    AddBuiltin(list, Max, "Max", i, &i, &i);
    AddBuiltin(list, Float2<CallPow>, "Pow", x, &x, &x);
    AddBuiltin(list, Float1<CallSin>, "Sin", x, &x);
    AddBuiltin(list, Float1<CallSinh>, "Sinh", x, &x);
    AddBuiltin(list, Float1<CallSqrt>, "Sqrt", x, &x);
    AddBuiltin(list, Float1<CallTan>, "Tan", x, &x);
    AddBuiltin(list, Float1<CallTanh>, "Tanh", x, &x);
    AddBuiltin(list, RGBToHex, "RGBToHex", s, &i, &i, &i);
}
