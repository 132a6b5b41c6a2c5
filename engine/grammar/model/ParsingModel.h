// The LR construction models a grammar can ask for through its "alg" pragma.
#pragma once

namespace tarvolex {

enum PARSING_MODEL : int {
  LALR1 = 0,  // the default
  LR1 = 1,
};

}  // namespace tarvolex
