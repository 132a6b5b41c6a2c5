// Test.cpp : runs the Parser parser over a test file.
// Usage: Test [test file]; without an argument the file named below is read.

#include "StdAfx.h"
#include "Parser.h"

// Reads the whole file and terminates it; null when it cannot be read.
static TCHAR * ReadTestFile(const char * pPath)
{
	FILE * pFile = fopen(pPath, "rb");
	if (pFile == NULL)
		return NULL;
	if (fseek(pFile, 0, SEEK_END) != 0)
	{
		fclose(pFile);
		return NULL;
	}
	long nSize = ftell(pFile);
	if (nSize < 0 || fseek(pFile, 0, SEEK_SET) != 0)
	{
		fclose(pFile);
		return NULL;
	}
	size_t nChars = (size_t)nSize / sizeof(TCHAR);
	TCHAR * pText = (TCHAR *)malloc((nChars + 1) * sizeof(TCHAR));
	if (pText == NULL)
	{
		fclose(pFile);
		return NULL;
	}
	size_t nRead = fread(pText, sizeof(TCHAR), nChars, pFile);
	fclose(pFile);
	pText[nRead] = 0;
	return pText;
}

int main(int argc, char * argv[])
{
	const char * pPath = "/work/data/te\"st\\1.txt";
	if (argc > 1)
		pPath = argv[1];

	TCHAR * pText = ReadTestFile(pPath);
	if (pText == NULL)
	{
		printf("Unable to read the test file \"%s\".\n", pPath);
		return 2;
	}

	bool bResult = false;
	{
		Parser parser;
		parser.SetText(pText);
		bResult = parser.Parse();
	}
	free(pText);

	printf(bResult ? "Parsing completed.\n" : "Parsing failed.\n");
	return bResult ? 0 : 1;
}
