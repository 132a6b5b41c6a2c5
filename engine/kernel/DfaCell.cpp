#include "engine/kernel/DfaCell.h"

namespace TARVO_KERNEL_NS {

void AppendPaddedInt(std::u16string& text, int value, int width) {
  // The images are made in both kernel builds, which do not share the
  // engine's formatter, so the two fixed widths are formatted here.
  char digits[16];
  int count = 0;
  long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  if (value < 0) {
    digits[count++] = '-';
  }
  for (int pad = width - count; pad > 0; --pad) {
    text.push_back(u' ');
  }
  while (count > 0) {
    text.push_back(static_cast<char16_t>(digits[--count]));
  }
}

namespace {

// The kind's own ints after the kind code; -1 for an unknown kind.
int FieldCount(int kind) {
  switch (kind) {
    case DfaCell::kError:
      return 0;
    case DfaCell::kShift:
      return 2;
    case DfaCell::kReduce:
    case DfaCell::kAccept:
      return 4;
    default:
      return -1;
  }
}

}  // namespace

DfaCell::DfaCell(int token, int target) : kind_(kShift), token_(token), target_(target) {}

DfaCell::DfaCell(int token, int rule, int production, int rightHandLength, const std::u16string& image, bool accept)
    : kind_(accept ? kAccept : kReduce),
      token_(token),
      target_(rule),
      production_(production),
      rightHandLength_(rightHandLength) {
  SetProductionImage(image);
}

SharedText::SharedText(const std::u16string& text) {
  if (!text.empty()) {
    block_ = new Block;
    block_->text = text;
  }
}

SharedText::SharedText(const SharedText& other) noexcept : block_(other.block_) {
  if (block_) {
    block_->holders.fetch_add(1, std::memory_order_relaxed);
  }
}

SharedText::~SharedText() {
  if (block_ && block_->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    delete block_;
  }
}

const std::u16string& SharedText::Get() const {
  static const std::u16string kEmpty;
  return block_ ? block_->text : kEmpty;
}

const std::u16string& DfaCell::GetProductionImage() const { return productionImage_.Get(); }

void DfaCell::SetProductionImage(const std::u16string& image) { productionImage_ = SharedText(image); }

DfaCell::~DfaCell() {
  // Iteratively, so that a long chain cannot exhaust the stack.
  DfaCell* next = next_;
  while (next) {
    DfaCell* after = next->next_;
    next->next_ = nullptr;
    delete next;
    next = after;
  }
}

void DfaCell::SetNextAlternative(DfaCell* next) {
  if (next == next_) {
    return;
  }
  delete next_;
  next_ = next;
}

DfaCell* DfaCell::DetachNextAlternative() {
  DfaCell* next = next_;
  next_ = nullptr;
  return next;
}

void DfaCell::TakeOver(DfaCell& other) {
  SetNextAlternative(other.DetachNextAlternative());
  kind_ = other.kind_;
  token_ = other.token_;
  target_ = other.target_;
  production_ = other.production_;
  rightHandLength_ = other.rightHandLength_;
  productionImage_ = std::move(other.productionImage_);
  sourceItem_ = other.sourceItem_;
  cellIndex_ = other.cellIndex_;
  glrFormat_ = other.glrFormat_;
  other.MakeEmpty();
  other.cellIndex_ = -1;
  other.glrFormat_ = 0;
}

void DfaCell::MakeEmpty() {
  SetNextAlternative(nullptr);
  kind_ = kError;
  token_ = -1;
  target_ = 0;
  production_ = 0;
  rightHandLength_ = 0;
  productionImage_.Reset();
  sourceItem_ = nullptr;
}

int DfaCell::Init(const int* ints, int length) {
  MakeEmpty();
  if (!ints || length < 1) {
    return 0;
  }
  // The chain is read iteratively, so that a long chain cannot exhaust the stack.
  int position = 0;
  DfaCell* cell = this;
  for (int links = 1;; ++links) {
    const int kind = ints[position];
    const int fields = FieldCount(kind);
    if (fields < 0 || length - position < 1 + fields) {
      MakeEmpty();
      return 0;
    }
    const int* values = ints + position + 1;
    cell->kind_ = kind;
    if (kind == kShift) {
      cell->token_ = values[0];
      cell->target_ = values[1];
      if (cell->token_ < 0 || cell->target_ < 0) {
        MakeEmpty();
        return 0;
      }
    } else if (kind == kReduce || kind == kAccept) {
      cell->token_ = values[0];
      cell->production_ = values[1];
      cell->rightHandLength_ = values[2];
      cell->target_ = values[3];
      if (cell->token_ < 0 || cell->production_ < 0 || cell->rightHandLength_ < 0 || cell->target_ < 0) {
        MakeEmpty();
        return 0;
      }
    }
    position += 1 + fields;
    if (!glrFormat_) {
      return position;
    }
    if (position >= length) {
      MakeEmpty();
      return 0;
    }
    const int marker = ints[position++];
    if (marker == 0) {
      return position;
    }
    if (links >= kMaxGlrChainLength || position >= length) {
      MakeEmpty();
      return 0;
    }
    auto* next = new DfaCell();
    next->glrFormat_ = glrFormat_;
    next->cellIndex_ = cellIndex_;
    cell->next_ = next;
    cell = next;
  }
}

void DfaCell::Store(std::vector<int>& ints) const {
  for (const DfaCell* cell = this; cell; cell = cell->next_) {
    ints.push_back(cell->kind_);
    if (cell->kind_ == kShift) {
      ints.push_back(cell->token_);
      ints.push_back(cell->target_);
    } else if (cell->kind_ == kReduce || cell->kind_ == kAccept) {
      ints.push_back(cell->token_);
      ints.push_back(cell->production_);
      ints.push_back(cell->rightHandLength_);
      ints.push_back(cell->target_);
    }
    ints.push_back(cell->next_ ? 1 : 0);
  }
}

std::u16string DfaCell::GetImage() const {
  std::u16string image;
  switch (kind_) {
    case kError:
      image = u"ERR";
      break;
    case kShift:
      image = u"Token Ind = ";
      AppendPaddedInt(image, token_, 3);
      image += u", Shift to ";
      AppendPaddedInt(image, target_, 4);
      break;
    case kReduce:
      image = u"Token Ind = ";
      AppendPaddedInt(image, token_, 3);
      image += u", Reduce ";
      AppendPaddedInt(image, rightHandLength_, 4);
      image += u" productions ( rule = ";
      AppendPaddedInt(image, target_, 3);
      image += u" )";
      break;
    case kAccept:
      image = u"ACCEPT";
      break;
    default:
      break;
  }
  return image;
}

void DfaCell::SetCellIndex(int index) {
  for (DfaCell* cell = this; cell; cell = cell->next_) {
    cell->cellIndex_ = index;
  }
}

}  // namespace TARVO_KERNEL_NS
