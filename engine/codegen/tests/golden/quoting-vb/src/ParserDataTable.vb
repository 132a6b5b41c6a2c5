Imports System
Imports Brindlecote.Parser

Namespace Test

    ' The tables of the parser: lexer, parse table, token names and one
    ' constant per production.
    Public Class ParserDataTable

        Public Const List_B563 As Integer			= 1
        Public Const List_2605 As Integer			= 2
        Public Const Item_AB4E As Integer			= 3
        Public Const Item_55BA As Integer			= 4
        Public Const Item_2DDB As Integer			= 5
        Public Const Item_53 As Integer			= 6
        Public Const S_EC09 As Integer			= 7
        Public Const S_EC09_1 As Integer			= 8

        Private Shared anLexTable() As Integer = { _
            4,412,56,134,746,256,32,90,0,0,7,0,5,0,1,2147483647, _
            8,0,4,0,2,0,32,2,0,9,2,0,13,2,0,10, _
            1,5,0,1,2147483647,4,0,65,90,2,2,1,34,3,2,1, _
            92,4,9,1,5,116,97,102,97,97,5,9,1,5,116,98, _
            97,100,106,6,24,0,0,1,0,0 _
        }

        Private Shared anDfaTable() As Integer = { _
            4,0,7,9,17,18,18,0,4,0,0,12,1,5,7,3, _
            0,0,1,1,9,0,1,2,4,0,1,3,8,0,1,4, _
            10,0,1,5,11,0,1,8,2,0,1,9,1,0,1,10, _
            7,0,1,6,7,0,0,1,2,1,1,1,8,0,2,2, _
            1,1,8,0,2,3,1,1,8,0,2,4,1,1,8,0, _
            2,5,1,1,8,0,2,6,1,1,8,0,1,6,7,3, _
            0,2,1,1,9,0,1,2,4,0,1,3,8,0,1,4, _
            10,0,1,5,11,0,3,6,0,1,7,0,0,0,1,9, _
            3,0,1,10,7,0,1,6,7,0,0,3,2,1,2,2, _
            8,0,2,2,2,2,8,0,2,3,2,2,8,0,2,4, _
            2,2,8,0,2,5,2,2,8,0,2,6,2,2,8,0, _
            1,1,7,0,0,4,1,1,5,0,1,1,7,0,0,5, _
            1,2,6,0,1,6,7,0,0,6,2,1,4,3,9,0, _
            2,2,4,3,9,0,2,3,4,3,9,0,2,4,4,3, _
            9,0,2,5,4,3,9,0,2,6,4,3,9,0,1,6, _
            7,0,0,7,2,1,6,1,9,0,2,2,6,1,9,0, _
            2,3,6,1,9,0,2,4,6,1,9,0,2,5,6,1, _
            9,0,2,6,6,1,9,0,1,6,7,0,0,8,2,1, _
            5,1,9,0,2,2,5,1,9,0,2,3,5,1,9,0, _
            2,4,5,1,9,0,2,5,5,1,9,0,2,6,5,1, _
            9,0,1,6,7,0,0,9,2,1,3,1,9,0,2,2, _
            3,1,9,0,2,3,3,1,9,0,2,4,3,1,9,0, _
            2,5,3,1,9,0,2,6,3,1,9,0,1,6,7,0, _
            0,10,2,1,7,1,10,0,2,2,7,1,10,0,2,3, _
            7,1,10,0,2,4,7,1,10,0,2,5,7,1,10,0, _
            2,6,7,1,10,0,1,6,7,0,0,11,2,1,8,1, _
            10,0,2,2,8,1,10,0,2,3,8,1,10,0,2,4, _
            8,1,10,0,2,5,8,1,10,0,2,6,8,1,10,0 _
        }

        Private Shared aTokName() As TokName = { _
            New TokName( "", "" ), _
            New TokName( "Word", "" ), _
            New TokName( "Quote", "\""" ), _
            New TokName( "Slash", "back\\" ), _
            New TokName( "tafaa", "" ), _
            New TokName( "tbadj", "" ), _
            New TokName( "_EOF_", "_EOF_" ) _
        }

        Public Shared Function GetLexTable() As Integer()
            Return anLexTable
        End Function

        Public Shared Function GetDfaTable() As Integer()
            Return anDfaTable
        End Function

        Public Shared Function GetTokName() As TokName()
            Return aTokName
        End Function

    End Class

End Namespace
