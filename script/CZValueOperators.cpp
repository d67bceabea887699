// The operators of the script language on values.
#include <cstdint>

#include "script/CZError.h"
#include "script/CZMemoryBudget.h"
#include "script/CZValue.h"
#include "script/CZVar.h"

namespace {

// Only int and float count; bools and strings are rejected here before any result kind is asked
// for.
bool IsNumber(const CZValue& v) { return v.m_kind == CZValue::kInt || v.m_kind == CZValue::kFloat; }

// The operands that + accepts; a bool beside a string is let through separately in OpAdd.
bool IsAddable(const CZValue& v) {
    return IsNumber(v) || v.m_kind == CZValue::kString || v.m_kind == CZValue::kStyle;
}

// Integer arithmetic wraps in 32 bits, as two's complement hardware does.
int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

// Raised when an operand's own kind is rejected, before any result kind is computed.
[[noreturn]] void ThrowInvalidOperator(const char* op) {
    throw CZError(CZError::ZE_INVALID_TYPE, CString("Invalid type for operator ") + op);
}

// Raised when both operands passed the type check but the kind GetResultKind chose has no case.
[[noreturn]] void ThrowNoRule(const char* op, int32_t kind) {
    throw CZError(CZError::ZE_CONVERSION,
                  CString("Can't use operator ") + op + " on variable of type " + CZValue::GetKindName(kind));
}

// Both type names go into the message, left first.
[[noreturn]] void ThrowComparison(const CZValue& left, const CZValue& right) {
    throw CZError(CZError::ZE_TYPE_MISMATCH,
                  "Comparison between " + left.GetTypeName() + " and " + right.GetTypeName() + " is not allowed.");
}

// Float results are computed in double precision and rounded once.
float Rounded(double value) { return static_cast<float>(value); }

enum class Arith { Subtract, Multiply, Divide };

// Both operands must be numbers, a right operand that IsFalse reports as false raises division by
// zero, and then the common result kind picks 64-bit integer or double arithmetic.
CZValue Arithmetic(const CZValue& left, const CZValue& right, Arith op, const char* name) {
    if (!IsNumber(left) || !IsNumber(right)) ThrowInvalidOperator(name);
    if (op == Arith::Divide && right.IsFalse()) throw CZError(CZError::ZE_DIVISION_BY_ZERO);
    const int32_t kind = CZValue::GetResultKind(left, right);
    if (kind == CZValue::kInt) {
        // Widened to 64 bits so the exact result exists before wrapping: 2147483647 * 2 =
        // 4294967294 wraps to -2, and 65536 * 65536 wraps to 0.
        const int64_t a = left.m_intValue, b = right.m_intValue;
        switch (op) {
        case Arith::Subtract: return CZValue(Wrap(a - b));
        case Arith::Multiply: return CZValue(Wrap(a * b));
        // In 64 bits the one overflowing quotient, INT_MIN / -1, wraps back to INT_MIN.
        case Arith::Divide: return CZValue(Wrap(a / b));
        }
    }
    // Any result kind other than int or float ends here.
    if (kind != CZValue::kFloat) ThrowNoRule(name, kind);
    // Computed in double whatever the operands' stored precision.
    const double a = left.GetFloat(), b = right.GetFloat();
    switch (op) {
    case Arith::Subtract: return CZValue(Rounded(a - b));
    case Arith::Multiply: return CZValue(Rounded(a * b));
    // Division falls out of the switch to the final return, so every path returns a value.
    case Arith::Divide: break;
    }
    return CZValue(Rounded(a / b));
}

enum class Bits { Xor, And, Or, ShiftLeft, ShiftRight };

// Both operands must be ints; the error names the left operand's type when it is not an int,
// otherwise the right one's.
CZValue Bitwise(const CZValue& left, const CZValue& right, Bits op) {
    if (left.m_kind != CZValue::kInt || right.m_kind != CZValue::kInt) {
        const CString type = (left.m_kind != CZValue::kInt ? left : right).GetTypeName();
        const char* prefix = "";
        switch (op) {
        case Bits::Xor: prefix = "Bitwise operator ^"; break;
        case Bits::And: prefix = "Bitwise operator &"; break;
        case Bits::Or: prefix = "Bitwise operator |"; break;
        case Bits::ShiftLeft: prefix = "Shift operator <<"; break;
        case Bits::ShiftRight: prefix = "Shift operator >>"; break;
        }
        throw CZError(CZError::ZE_INVALID_TYPE, CString(prefix) + " can't be applied on variable of type " + type + ".");
    }
    const int32_t a = left.m_intValue, b = right.m_intValue;
    // Shifting the unsigned form keeps a shift into or past the sign bit defined: 1 << 31 gives
    // INT_MIN.
    const uint32_t ua = static_cast<uint32_t>(a);
    // Only the low five bits count: a count of 33 shifts by 1 and -1 shifts by 31.
    const int shift = b & 31;
    switch (op) {
    case Bits::Xor: return CZValue(static_cast<int32_t>(a ^ b));
    case Bits::And: return CZValue(static_cast<int32_t>(a & b));
    case Bits::Or: return CZValue(static_cast<int32_t>(a | b));
    case Bits::ShiftLeft: return CZValue(static_cast<int32_t>(ua << shift));
    case Bits::ShiftRight: break;
    }
    // Shifts the signed value, so the sign is kept: -8 >> 1 gives -4.
    return CZValue(static_cast<int32_t>(a >> shift));
}

}  // namespace

// Objects compare by identity, and arrays item by item after a length check. Pairing an object or
// an array with any other kind raises. All other pairs compare their text forms, so values of
// different kinds are equal whenever their texts match.
bool CZValue::Equal(const CZValue& left, const CZValue& right) {
    const bool objectL = left.m_kind == kObject, objectR = right.m_kind == kObject;
    if (objectL && objectR) return left.m_object == right.m_object;
    if (objectL || objectR) ThrowComparison(left, right);
    const bool arrayL = left.m_kind == kArray, arrayR = right.m_kind == kArray;
    if (arrayL && arrayR) {
        if (left.m_items.size() != right.m_items.size()) return false;
        for (size_t i = 0; i < left.m_items.size(); ++i) {
            // Items always carry a value (reading and the engine make sure of it).
            if (!Equal(*left.m_items[i]->m_value, *right.m_items[i]->m_value)) return false;
        }
        return true;
    }
    if (arrayL || arrayR) ThrowComparison(left, right);
    return left.GetString() == right.GetString();
}

// Negative, zero or positive, as left sorts before, with or after right.
int CZValue::CompareOrder(const CZValue& left, const CZValue& right) {
    // Dispatches on the common result kind; kinds with no order raise through ThrowComparison,
    // which never returns, so no value follows the switch.
    const int32_t kind = GetResultKind(left, right);
    switch (kind) {
    case kInt: {
        const int32_t a = left.GetInt(), b = right.GetInt();
        // Folds the result to -1, 0 or 1 instead of returning a difference, which could overflow.
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    case kFloat: {
        const double a = left.GetFloat(), b = right.GetFloat();
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    case kString: {
        // Byte order, bytes taken as unsigned; a proper prefix sorts first.
        const int c = left.GetString().str().compare(right.GetString().str());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    default: ThrowComparison(left, right);
    }
}

CZValue CZValue::OpEqual(const CZValue& left, const CZValue& right) { return CZValue(Equal(left, right)); }

CZValue CZValue::OpNotEqual(const CZValue& left, const CZValue& right) { return CZValue(!Equal(left, right)); }

// A float comparison with NaN answers false for every ordering, so each operator tests its own
// relation instead of negating another.
CZValue CZValue::OpLess(const CZValue& left, const CZValue& right) {
    // Compared in double; NaN makes this false, and so does every other ordering.
    if (GetResultKind(left, right) == kFloat) return CZValue(static_cast<double>(left.GetFloat()) < right.GetFloat());
    // Other kinds go through CompareOrder, so unorderable pairs raise here as well.
    return CZValue(CompareOrder(left, right) < 0);
}

CZValue CZValue::OpGreater(const CZValue& left, const CZValue& right) {
    if (GetResultKind(left, right) == kFloat) return CZValue(static_cast<double>(left.GetFloat()) > right.GetFloat());
    return CZValue(CompareOrder(left, right) > 0);
}

CZValue CZValue::OpLessEqual(const CZValue& left, const CZValue& right) {
    if (GetResultKind(left, right) == kFloat) return CZValue(static_cast<double>(left.GetFloat()) <= right.GetFloat());
    return CZValue(CompareOrder(left, right) <= 0);
}

CZValue CZValue::OpGreaterEqual(const CZValue& left, const CZValue& right) {
    if (GetResultKind(left, right) == kFloat) return CZValue(static_cast<double>(left.GetFloat()) >= right.GetFloat());
    return CZValue(CompareOrder(left, right) >= 0);
}

CZValue CZValue::OpAdd(const CZValue& left, const CZValue& right) {
    // A bool beside a string is allowed even though a bool is not addable, so true + "x" reaches
    // GetResultKind.
    const bool boolText = (left.m_kind == kBool && right.m_kind == kString) || (left.m_kind == kString && right.m_kind == kBool);
    if (!boolText && (!IsAddable(left) || !IsAddable(right))) ThrowInvalidOperator("+");
    const int32_t kind = GetResultKind(left, right);
    switch (kind) {
    // Summed in 64 bits and wrapped: 2147483647 + 1 gives -2147483648.
    case kInt: return CZValue(Wrap(static_cast<int64_t>(left.m_intValue) + right.m_intValue));
    case kFloat: return CZValue(Rounded(static_cast<double>(left.GetFloat()) + right.GetFloat()));
    case kString: {
        // The left text is copied, and the right one is only appended after the combined length
        // has been checked against the budget.
        CString joined = left.GetString();
        const CString tail = right.GetString();
        // Checked before it is made: doubling a text a few dozen times would not fit anywhere.
        if (CZMemoryBudget* budget = CZMemoryBudget::Current())
            budget->CheckRoom(static_cast<int64_t>(joined.GetLength()) + tail.GetLength());
        joined += tail;
        return CZValue(joined);
    }
    default: ThrowNoRule("+", kind);
    }
}

CZValue CZValue::OpSubtract(const CZValue& left, const CZValue& right) { return Arithmetic(left, right, Arith::Subtract, "-"); }

CZValue CZValue::OpMultiply(const CZValue& left, const CZValue& right) { return Arithmetic(left, right, Arith::Multiply, "*"); }

CZValue CZValue::OpDivide(const CZValue& left, const CZValue& right) { return Arithmetic(left, right, Arith::Divide, "/"); }

// Ints only, and a zero divisor raises. The sign follows the left operand, so -7 % 3 gives -1.
CZValue CZValue::OpRemainder(const CZValue& left, const CZValue& right) {
    if (left.m_kind != kInt || right.m_kind != kInt) ThrowInvalidOperator("%");
    if (right.IsFalse()) throw CZError(CZError::ZE_DIVISION_BY_ZERO);
    // In 64 bits INT_MIN % -1 is the plain 0 it should be.
    return CZValue(Wrap(static_cast<int64_t>(left.m_intValue) % right.m_intValue));
}

CZValue CZValue::OpShiftLeft(const CZValue& left, const CZValue& right) { return Bitwise(left, right, Bits::ShiftLeft); }

CZValue CZValue::OpShiftRight(const CZValue& left, const CZValue& right) { return Bitwise(left, right, Bits::ShiftRight); }

CZValue CZValue::OpBitOr(const CZValue& left, const CZValue& right) { return Bitwise(left, right, Bits::Or); }

CZValue CZValue::OpBitXor(const CZValue& left, const CZValue& right) { return Bitwise(left, right, Bits::Xor); }

CZValue CZValue::OpBitAnd(const CZValue& left, const CZValue& right) { return Bitwise(left, right, Bits::And); }

// Both operands are already values, so IsFalse runs on both and there is no short-circuit here;
// the result is a plain bool.
CZValue CZValue::OpLogicalAnd(const CZValue& left, const CZValue& right) {
    const bool leftFalse = left.IsFalse();
    const bool rightFalse = right.IsFalse();
    return CZValue(!leftFalse && !rightFalse);
}

// True unless both operands are false.
CZValue CZValue::OpLogicalOr(const CZValue& left, const CZValue& right) {
    const bool leftFalse = left.IsFalse();
    const bool rightFalse = right.IsFalse();
    return CZValue(!(leftFalse && rightFalse));
}

CZValue CZValue::OpNot(const CZValue& operand) { return CZValue(operand.IsFalse()); }

CZValue CZValue::OpNegate(const CZValue& operand) {
    // Widened before negating, so -INT_MIN (2³¹) wraps back to INT_MIN.
    if (operand.m_kind == kInt) return CZValue(Wrap(-static_cast<int64_t>(operand.m_intValue)));
    if (operand.m_kind == kFloat) return CZValue(-operand.m_floatValue);
    throw CZError(CZError::ZE_INVALID_TYPE,
                  "Unary operator - can't be applied on variable of type " + operand.GetTypeName() + ".");
}
