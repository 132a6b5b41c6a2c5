Imports System
Imports Brindlecote.Parser

Namespace Test

    ' The data a reduce attaches to its stack item.
    Public Class UserStackData
        Inherits StackData
    End Class

    ' The parser of the grammar.
    Public Class Parser
        Inherits ParserBase

        Public Sub New()
            InitDfaTable(ParserDataTable.GetDfaTable())
            InitLexer(ParserDataTable.GetLexTable())
        End Sub

        Protected Overrides Function UserAbort() As Boolean
            Return False
        End Function

        Protected Overrides Function OnReduce(ByVal nProductionIndex As Integer) As StackData
            Dim data As New UserStackData()

            Select Case nProductionIndex
            Case ParserDataTable.List_B563
            ' List : Item
            	
            
            Case ParserDataTable.List_2605
            ' List : List Item
            	
            
            Case ParserDataTable.Item_AB4E
            ' Item : Word
            	
            
            Case ParserDataTable.Item_55BA
            ' Item : \" Word \"
            	
            
            Case ParserDataTable.Item_2DDB
            ' Item : back\\
            	
            
            Case ParserDataTable.Item_53
            ' Item : S
            	
            
            Case ParserDataTable.S_EC09
            ' S : tafaa
            	
            
            Case ParserDataTable.S_EC09_1
            ' S : tbadj
            	
            
            
            Case Else

            End Select

            Return data
        End Function

        Protected Overrides Sub OnAcceptToken(ByVal nToken As Integer, ByVal info As TextInfo)
        End Sub

        Protected Overrides Function OnErrorStop(ByVal info As TErrorInfo, ByVal bRecoverable As Boolean) As Boolean
            If bRecoverable Then
                Return False
            End If
            Return True
        End Function

    End Class

End Namespace
