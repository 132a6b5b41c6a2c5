/* A sample program in the C-like language. */
#include <stdio.h>

/* Name is a pointer sharing the specifier of the line's last member declaration, so the struct
   holds two ints followed by a pointer to constant characters. */
struct point { int x, y; const char *name; };
union value { long l; double d; unsigned char bytes[8]; };
enum color { RED, GREEN = 2, BLUE, };

static int counter = 0;
extern double scale;
int table[3][4] = { {1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, };
int (*handler)(int, char **);

int add(int a, int b) { return a + b; }

static unsigned long hash(const char *text, ...)
{
  unsigned long h = 5381;
  int c;
  while ((c = *text++) != 0)
    h = ((h << 5) + h) ^ c;
  return h;
}

int main(int argc, char **argv)
{
  struct point p = { 1, 2, "origin" };
  union value v;
  enum color shade = BLUE;
  int i, total = 0;
  float f = 1.5e3f;
  char quote = '\'';
  v.d = 0.5;
  for (i = 0; i < argc; ++i) {
    if (argv[i][0] == '-')
      continue;
    else if (i % 2)
      total += add(i, (int) sizeof(struct point));
    else
      total -= i > 3 ? i << 1 : -i;
  }
  for (int j = 0; j < 10; j++) total ^= j;
  switch (shade) {
    case RED: total = 0; break;
    /* No break here: control falls into default, whose lone semicolon is the empty statement that
       the label needs. */
    case BLUE: total *= 2;
    default: ;
  }
  /* && binds tighter than ||, so the loop repeats for an even total above 100 or for exactly 7,
     which the next pass halves to 3. */
  do { total >>= 1; } while (total > 100 && !(total & 1) || total == 7);
  /* The else pairs with the nearer if. */
  if (p.x) if (p.y) total = ~total; else total = 0;
  goto done;
done:
  printf("%d %s\n", total, p.name);
  return total != 0 ? hash("x", 1) : 0x1FUL;
}
