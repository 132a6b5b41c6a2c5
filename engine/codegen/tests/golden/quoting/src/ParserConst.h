#ifndef ___PARSER_CONSTANTS___
#define ___PARSER_CONSTANTS___


#define   List_B563    1
#define   List_2605    2
#define   Item_AB4E    3
#define   Item_55BA    4
#define   Item_2DDB    5
#define   Item_53    6
#define   S_EC09    7
#define   S_EC09_1    8

#endif
